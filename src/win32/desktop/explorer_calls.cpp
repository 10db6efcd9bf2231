#include "win32/desktop/explorer_calls.h"

#include <windows.h>

namespace orvane {
namespace {

BOOL CALLBACK RepaintShownWindow(HWND window, LPARAM) {
    if (IsWindowVisible(window))
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

void CALLBACK RepaintThreadWindows(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    EnumThreadWindows(GetCurrentThreadId(), RepaintShownWindow, 0);
}

}  // namespace

void TakeSentMessages() {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

void RepaintOwnWindowsAfterTheDesktop() {
    for (const UINT delay : {250u, 1000u, 3000u}) SetTimer(nullptr, 0, delay, RepaintThreadWindows);
}

}  // namespace orvane
