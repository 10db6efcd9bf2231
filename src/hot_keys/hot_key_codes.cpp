#include "hot_keys/hot_key_codes.h"

namespace orvane {
namespace {

struct ModifierPair {
    unsigned modifier;  // RegisterHotKey's
    unsigned flag;      // the hot key control's
};

constexpr ModifierPair kModifierPairs[] = {
    {kModifierShift, kHotKeyFlagShift},
    {kModifierControl, kHotKeyFlagControl},
    {kModifierAlt, kHotKeyFlagAlt},
};

}  // namespace

bool IsExtendedVirtualKey(unsigned virtualKey) {
    switch (virtualKey) {
    case 0x21: case 0x22: case 0x23: case 0x24:  // Page Up, Page Down, End, Home
    case 0x25: case 0x26: case 0x27: case 0x28:  // the arrows
    case 0x2D: case 0x2E:                        // Insert, Delete
    case 0x5B: case 0x5C: case 0x5D:             // left and right Windows, Applications
    case 0x6F:                                   // keypad divide
    case 0x90:                                   // Num Lock
    case 0xA3: case 0xA5:                        // right Ctrl, right Alt
        return true;
    default:
        return virtualKey >= 0xA6 && virtualKey <= 0xB7;  // browser, volume, media, launch
    }
}

uint16_t HotKeyControlCode(HotKey key) {
    if (key.IsNone() || key.virtualKey > 0xFF) return 0;
    unsigned flags = 0;
    for (const ModifierPair& pair : kModifierPairs)
        if (key.modifiers & pair.modifier) flags |= pair.flag;
    if (IsExtendedVirtualKey(key.virtualKey)) flags |= kHotKeyFlagExtended;
    return uint16_t(flags << 8 | key.virtualKey);
}

HotKey HotKeyFromControlCode(uint16_t code) {
    const unsigned virtualKey = code & 0xFFu;
    if (virtualKey == 0) return HotKey{};
    const unsigned flags = code >> 8;
    unsigned modifiers = 0;
    for (const ModifierPair& pair : kModifierPairs)
        if (flags & pair.flag) modifiers |= pair.modifier;
    return HotKey{modifiers, virtualKey};
}

HotKey ChosenHotKey(HotKey given, uint16_t shownCode) {
    if (shownCode == HotKeyControlCode(given)) return given;
    return HotKeyFromControlCode(shownCode);
}

}  // namespace orvane
