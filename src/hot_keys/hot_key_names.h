#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hot_keys/hot_keys.h"

namespace orvane {

// A key as the menu, the help and the messages name it: "Ctrl+Alt+F8",
// with the French keyboard's names in French ("Maj" for Shift). "" for no
// key.
std::string HotKeyName(HotKey key, bool french);

// A key as the settings keep it: (modifiers << 8) | virtual key, 0 for no
// key; nothing for a value that is no key.
int32_t StoredHotKey(HotKey key);
std::optional<HotKey> HotKeyFromStored(int32_t value);

// A key that would take an ordinary typing key (a letter, a digit, the
// space bar...) from every program: one of those without Ctrl, Alt or the
// Windows key.
bool TakesTypingKey(HotKey key);

// F12, alone or with modifier keys, which Windows keeps for debuggers at
// all times: a hot key of it must not be registered.
bool IsKeptForDebuggers(HotKey key);

}  // namespace orvane
