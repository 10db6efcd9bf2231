#include <windows.h>

#include "win32/hot_keys/hot_keys.h"
#include "win32/base/system_error.h"
#include "win32/base/utf.h"

namespace orvane {

HotKeysWin32::~HotKeysWin32() {
    for (const ATOM atom : atoms_) GlobalDeleteAtom(atom);
}

uint16_t HotKeysWin32::AddGlobalAtom(const std::string& name) {
    const ATOM atom = GlobalAddAtomW(WideFromUtf8(name).c_str());
    if (atom == 0) RaiseSystemError("Can't add the atom '" + name + "'", "GlobalAddAtomW", GetLastError());
    atoms_.push_back(atom);
    return atom;
}

// MOD_NOREPEAT (Windows 7 and later): a held key sends one WM_HOTKEY, not
// a queue of changes. A system that refuses the flag itself gets the key
// without it; a key another program holds stays refused.
bool HotKeysWin32::Register(uint16_t id, HotKey key) {
    if (key.IsNone()) return true;
    if (RegisterHotKey(window_, id, key.modifiers | MOD_NOREPEAT, key.virtualKey)) return true;
    if (GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED) return false;
    return RegisterHotKey(window_, id, key.modifiers, key.virtualKey) != FALSE;
}

void HotKeysWin32::Unregister(uint16_t id) { UnregisterHotKey(window_, id); }

}  // namespace orvane
