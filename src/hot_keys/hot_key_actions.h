#pragma once

#include <array>
#include <cstddef>

#include "hot_keys/hot_keys.h"

namespace orvane {

// The actions a hot key may start, in the order the dialog shows them.
enum HotKeyAction : size_t { kActionChangeOnOff, kActionChangeNow, kActionPrevious, kHotKeyActionCount };

struct HotKeyActionInfo {
    const char* atomName;     // the global atom identifying its hot key
    const char* settingName;  // where the settings keep its key
    HotKey defaultKey;
};

inline constexpr std::array<HotKeyActionInfo, kHotKeyActionCount> kHotKeyActions{{
    {"HotkeyF7", "HotKeyChangeOnOff", HotKey{0, kVirtualKeyF7}},
    {"HotkeyF8", "HotKeyChangeNow", HotKey{0, kVirtualKeyF8}},
    {"HotkeyPrevious", "HotKeyPrevious", HotKey{}},
}};

using HotKeySet = std::array<HotKey, kHotKeyActionCount>;

inline HotKeySet DefaultHotKeys() {
    HotKeySet keys;
    for (size_t i = 0; i < kHotKeyActionCount; ++i) keys[i] = kHotKeyActions[i].defaultKey;
    return keys;
}

}  // namespace orvane
