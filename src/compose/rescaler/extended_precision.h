#pragma once

#include <cstdint>

namespace orvane {

#if defined(__i386__) || defined(__x86_64__)
// The x87 unit rounds every long double result to the precision and in the
// direction its control word selects. Threads that Windows starts itself
// begin with 53-bit precision, so every thread that does the rescaling
// arithmetic sets 64-bit precision and rounding to nearest for its duration
// and restores the caller's setting. The arithmetic itself lives in
// functions kept out of line, so that none of it can be moved across the
// control word changes.
class ExtendedPrecisionScope {
public:
    ExtendedPrecisionScope() {
        __asm__ volatile("fnstcw %0" : "=m"(saved_) : : "memory");
        const uint16_t wanted = uint16_t((saved_ & ~kPrecisionAndRounding) | kExtendedToNearest);
        if (wanted != saved_) __asm__ volatile("fldcw %0" : : "m"(wanted) : "memory");
    }
    ~ExtendedPrecisionScope() { __asm__ volatile("fldcw %0" : : "m"(saved_) : "memory"); }
    ExtendedPrecisionScope(const ExtendedPrecisionScope&) = delete;
    ExtendedPrecisionScope& operator=(const ExtendedPrecisionScope&) = delete;

private:
    static constexpr uint16_t kPrecisionAndRounding = 0x0F00;
    static constexpr uint16_t kExtendedToNearest = 0x0300;
    uint16_t saved_ = 0;
};
#else
class ExtendedPrecisionScope {};
#endif

}  // namespace orvane
