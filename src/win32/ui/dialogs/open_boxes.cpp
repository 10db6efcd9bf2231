#include "win32/ui/dialogs/open_boxes.h"

#include <windows.h>

#include <string_view>

namespace orvane {
namespace {

// The boxes are all of the dialog class. Each is sent the command of its Esc
// key, which ends it as dismissed (a message box with OK alone answers OK,
// the question answers No). Posted: a box ends in its own loop.
BOOL CALLBACK CancelIfBox(HWND window, LPARAM) {
    wchar_t className[16] = {};
    if (GetClassNameW(window, className, 16) && std::wstring_view(className) == L"#32770")
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

}  // namespace

void CancelOpenBoxes() { EnumThreadWindows(GetCurrentThreadId(), &CancelIfBox, 0); }

}  // namespace orvane
