#include "support/reference_rescaler.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "base/error.h"

namespace orvane::reference {
namespace {

bool IsDirectColor(PixelFormat format) {
    return format == PixelFormat::Bits24 || format == PixelFormat::Bits32;
}

int BytesPerPixel(const Bitmap& bitmap) {
    return bitmap.Format() == PixelFormat::Bits32 ? 4 : 3;
}

// A pass reads and writes whole bytes per channel in one layout.
void CheckPassFormats(const Bitmap& source, const Bitmap& target) {
    if (!IsDirectColor(source.Format())) throw Error("Only 24- and 32-bit bitmaps can be rescaled");
    if (target.Format() != source.Format())
        throw Error("A rescaled bitmap must keep the pixel format of its source");
}

// The lengths are divisors in the arithmetic, so zero is refused the way
// the division itself would refuse it.
void CheckLineLengths(int n, int m) {
    if (n < 0 || m < 0) throw Error("Negative line length");
    if (n == 0 || m == 0) throw Error("Division by zero");
}

#if defined(__i386__) || defined(__x86_64__)
// The x87 unit rounds every long double result to the precision and in the
// direction its control word selects. Threads that Windows starts itself
// begin with 53-bit precision, so the walk sets 64-bit precision and
// rounding to nearest for its duration and restores the caller's setting.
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

// Kept out of line so that none of its arithmetic can be moved across the
// control word changes around the call.
[[gnu::noinline]] void WalkLine(const uint8_t* source, int n, uint8_t* target, int m, int k) {
    const long double scale = static_cast<long double>(m) / static_cast<long double>(n);
    const long double step = 1.0L / scale;
    long double remaining = step;
    long double available = 1.0L;
    std::vector<long double> sums(size_t(k), 0.0L);
    int s = 0;
    int d = 0;
    while (d < m) {
        // Rounding may leave a sliver for the copy of the last pixel at
        // index n; anything further would mean the walk itself is wrong.
        if (s > n) throw Error("Rescaling ran past the end of a line");
        const uint8_t* pixel = source + size_t(s) * size_t(k);
        if (remaining > available) {
            for (int c = 0; c < k; ++c) {
                const long double part = static_cast<long double>(pixel[c]) * available;
                sums[c] = part + sums[c];
            }
            remaining = remaining - available;
            available = 1.0L;
            ++s;
        } else {
            uint8_t* out = target + size_t(d) * size_t(k);
            for (int c = 0; c < k; ++c) {
                const long double part = static_cast<long double>(pixel[c]) * remaining;
                sums[c] = part + sums[c];
                const long double value = sums[c] * scale;
                out[c] = uint8_t(static_cast<long long>(value) & 0xFF);
                sums[c] = 0.0L;
            }
            available = available - remaining;
            remaining = step;
            ++d;
        }
    }
}

}  // namespace

void ResampleLine(const uint8_t* source, int n, uint8_t* target, int m, int k) {
    CheckLineLengths(n, m);
    if (k < 1) throw Error("A pixel needs at least one byte");
    ExtendedPrecisionScope precision;
    WalkLine(source, n, target, m, k);
}

bool ResampleRows(const Bitmap& source, Bitmap& target) {
    CheckPassFormats(source, target);
    if (target.Height() != source.Height()) throw Error("Rows are rescaled into a bitmap of the same height");
    if (source.Height() == 0) return true;
    CheckLineLengths(source.Width(), target.Width());
    const int k = BytesPerPixel(source);
    const size_t rowBytes = size_t(source.Width()) * size_t(k);
    std::vector<uint8_t> line(rowBytes + size_t(k));
    for (int y = 0; y < source.Height(); ++y) {
        std::memcpy(line.data(), source.Row(y), rowBytes);
        std::memcpy(line.data() + rowBytes, line.data() + rowBytes - size_t(k), size_t(k));
        ResampleLine(line.data(), source.Width(), target.Row(y), target.Width(), k);
    }
    return true;
}

bool ResampleColumns(const Bitmap& source, Bitmap& target) {
    CheckPassFormats(source, target);
    if (target.Width() != source.Width()) throw Error("Columns are rescaled into a bitmap of the same width");
    if (source.Width() == 0) return true;
    CheckLineLengths(source.Height(), target.Height());
    const size_t k = size_t(BytesPerPixel(source));
    std::vector<uint8_t> column((size_t(source.Height()) + 1) * k);
    std::vector<uint8_t> output(size_t(target.Height()) * k);
    for (int x = 0; x < source.Width(); ++x) {
        const size_t offset = size_t(x) * k;
        for (int y = 0; y < source.Height(); ++y)
            std::memcpy(column.data() + size_t(y) * k, source.Row(y) + offset, k);
        std::memcpy(column.data() + size_t(source.Height()) * k, source.Row(source.Height() - 1) + offset, k);
        ResampleLine(column.data(), source.Height(), output.data(), target.Height(), int(k));
        for (int y = 0; y < target.Height(); ++y)
            std::memcpy(target.Row(y) + offset, output.data() + size_t(y) * k, k);
    }
    return true;
}

bool ResampleBothAxes(const Bitmap& source, Bitmap& target) {
    Bitmap rows(target.Width(), source.Height(), source.Format());
    ResampleRows(source, rows);
    ResampleColumns(rows, target);
    return true;
}

bool ResampleBitmap(Bitmap& source, Bitmap& target) {
    if (source.Width() == target.Width() && source.Height() == target.Height()) {
        target = source;
        return true;
    }
    if (!IsDirectColor(source.Format())) source.ConvertTo(PixelFormat::Bits32);
    // Built aside so that a refused size leaves the target as it was.
    Bitmap result(target.Width(), target.Height(), source.Format());
    if (source.Width() == result.Width())
        ResampleColumns(source, result);
    else if (source.Height() == result.Height())
        ResampleRows(source, result);
    else
        ResampleBothAxes(source, result);
    target = std::move(result);
    return true;
}

}  // namespace orvane::reference
