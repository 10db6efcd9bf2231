#pragma once

#include <cstdint>
#include <string>

namespace orvane {

inline constexpr unsigned kVirtualKeyF7 = 0x76;
inline constexpr unsigned kVirtualKeyF8 = 0x77;
inline constexpr unsigned kVirtualKeyF12 = 0x7B;

// Modifier keys, with the values RegisterHotKey takes.
inline constexpr unsigned kModifierAlt = 0x1;
inline constexpr unsigned kModifierControl = 0x2;
inline constexpr unsigned kModifierShift = 0x4;
inline constexpr unsigned kModifierWin = 0x8;

// A key with its modifier keys; a virtual key of 0 is no key at all.
struct HotKey {
    unsigned modifiers = 0;
    unsigned virtualKey = 0;

    bool IsNone() const { return virtualKey == 0; }
    bool operator==(const HotKey&) const = default;
};

// System-wide hot keys of the main window, identified by global atoms.
class HotKeys {
public:
    virtual ~HotKeys() = default;
    virtual uint16_t AddGlobalAtom(const std::string& name) = 0;
    // No repeats while the key is held; false when another program holds
    // the key.
    virtual bool Register(uint16_t id, HotKey key) = 0;
    virtual void Unregister(uint16_t id) = 0;
};

}  // namespace orvane
