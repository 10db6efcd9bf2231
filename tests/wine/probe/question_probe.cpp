// orvane-question-probe SECONDS: asks a question in the program's Yes/No
// message box (its route where no task dialog is at hand) and a second
// later cancels the thread's open boxes as the program's quit request does;
// prints the answer, "yes" or "no". Exit status 3 when the box is still
// open after SECONDS.
//
// A program of its own: the common controls it needs are not loaded into
// orvane-probe, whose display changes Wine then refuses.

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "win32/ui/dialogs/open_boxes.h"
#include "win32/ui/dialogs/question_box.h"

namespace {

// Windows' message box with Yes and No ignores the cancel command (it has
// no Cancel button); Wine's takes it. The probe's box is held to Windows'
// rule: each dialog is subclassed as it is created, below the program's
// own handling, to swallow IDCANCEL.
LRESULT CALLBACK SwallowCancel(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) return 0;
    return DefSubclassProc(box, message, wParam, lParam);
}

LRESULT CALLBACK SubclassAsWindowsWould(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        wchar_t className[16] = {};
        const HWND window = reinterpret_cast<HWND>(wParam);
        if (GetClassNameW(window, className, 16) && std::wcscmp(className, L"#32770") == 0)
            SetWindowSubclass(window, &SwallowCancel, 7, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int AskAndCancel(const wchar_t* seconds) {
    SetWindowsHookExW(WH_CBT, &SubclassAsWindowsWould, nullptr, GetCurrentThreadId());
    static DWORD limit = 0;
    limit = DWORD(std::wcstoul(seconds, nullptr, 10) * 1000);
    CloseHandle(CreateThread(
        nullptr, 0, [](void*) -> DWORD { Sleep(limit); ExitProcess(3); }, nullptr, 0, nullptr));
    SetTimer(nullptr, 0, 1000, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        orvane::CancelOpenBoxes();
    });
    const bool yes = orvane::AskYesNoInMessageBox(nullptr, L"Orvane probe question", L"Quit anyway?");
    std::printf(yes ? "yes\n" : "no\n");
    return 0;
}

}  // namespace

int main() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const int status = count == 2 ? AskAndCancel(arguments[1]) : 2;
    LocalFree(arguments);
    return status;
}
