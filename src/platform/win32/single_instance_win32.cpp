#include "platform/win32/single_instance_win32.h"

#include "platform/win32/main_window.h"

namespace orvane {
namespace {

constexpr const wchar_t* kMutexName = L"Local\\Brenhault.Orvane.SingleInstance";
constexpr DWORD kWaitForFirstWindowMs = 5000;
constexpr DWORD kPollMs = 100;

}  // namespace

// A mutex made by an elevated copy cannot be opened by an ordinary one:
// access denied means that another copy runs too.
SingleInstance::SingleInstance() : mutex_(CreateMutexW(nullptr, FALSE, kMutexName)) {
    const DWORD error = GetLastError();
    first_ = !(error == ERROR_ALREADY_EXISTS || (!mutex_ && error == ERROR_ACCESS_DENIED));
}

void SingleInstance::ShowFirstInstance() const {
    HWND window = nullptr;
    for (DWORD waited = 0; !(window = FindWindowW(kMainWindowClassName, nullptr)) && waited < kWaitForFirstWindowMs;
         waited += kPollMs)
        Sleep(kPollMs);
    if (!window) return;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);
    PostMessageW(window, ShowMainWindowMessage(), 0, 0);
}

UINT ShowMainWindowMessage() {
    static const UINT message = RegisterWindowMessageW(L"Brenhault.Orvane.ShowMainWindow");
    return message;
}

void AcceptShowMainWindowMessage(HWND mainWindow) {
    ChangeWindowMessageFilterEx(mainWindow, ShowMainWindowMessage(), MSGFLT_ALLOW, nullptr);
}

}  // namespace orvane
