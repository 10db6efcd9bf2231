#pragma once

#include <cstdint>
#include <string>

namespace orvane {

inline constexpr unsigned kVirtualKeyF7 = 0x76;
inline constexpr unsigned kVirtualKeyF8 = 0x77;

// System-wide hot keys of the main window, identified by global atoms.
class HotKeys {
public:
    virtual ~HotKeys() = default;
    virtual uint16_t AddGlobalAtom(const std::string& name) = 0;
    // No modifier keys, and no repeats while the key is held; false when
    // another program holds the key.
    virtual bool Register(uint16_t id, unsigned virtualKey) = 0;
    virtual void Unregister(uint16_t id) = 0;
};

}  // namespace orvane
