#pragma once

#include <cstdint>

#include "hot_keys/hot_keys.h"

namespace orvane {

// The system's hot key control holds a key in one 16-bit code: the virtual
// key in the low byte, these flags of its own in the high byte.
inline constexpr unsigned kHotKeyFlagShift = 0x1;
inline constexpr unsigned kHotKeyFlagControl = 0x2;
inline constexpr unsigned kHotKeyFlagAlt = 0x4;
inline constexpr unsigned kHotKeyFlagExtended = 0x8;

// Keys of the keyboard's extended set (the navigation block, the Windows
// and application keys, the keypad's divide, the right-hand Ctrl and Alt,
// the browser and media keys): the control names them from their scan code
// and needs the extended flag to tell Page Up from the keypad's 9.
bool IsExtendedVirtualKey(unsigned virtualKey);

// The control cannot show the Windows key: a key with it is shown without.
uint16_t HotKeyControlCode(HotKey key);
// The extended flag goes; a code without a virtual key is no key at all.
HotKey HotKeyFromControlCode(uint16_t code);

// The key a row stands for when the dialog closes: the row's own key while
// the control still shows what it was given (so a Windows key modifier the
// control could not show is kept), otherwise what the control holds.
HotKey ChosenHotKey(HotKey given, uint16_t shownCode);

}  // namespace orvane
