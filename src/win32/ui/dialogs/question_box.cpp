#include "win32/ui/dialogs/question_box.h"

#include <commctrl.h>

#include <string_view>

#include "base/scope_exit.h"

namespace orvane {
namespace {

using TaskDialogIndirectFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// Looked up rather than imported: only version 6 of the common controls
// has it, and an import the loader cannot bind would stop the program.
TaskDialogIndirectFunction FindTaskDialog() {
    const HMODULE controls = GetModuleHandleW(L"comctl32.dll");
    return controls ? reinterpret_cast<TaskDialogIndirectFunction>(
                          reinterpret_cast<void*>(GetProcAddress(controls, "TaskDialogIndirect")))
                    : nullptr;
}

// Esc, Alt+F4 and the close button reach a dialog as the command IDCANCEL.
// The task dialog is asked to accept it, and it is turned into a click on
// No here as well, so that the answer is No however the dialog ends
// (some task dialogs otherwise ignore a cancel they have no button for).
LRESULT CALLBACK CancelMeansNo(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        PostMessageW(dialog, TDM_CLICK_BUTTON, IDNO, 0);
        return 0;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(dialog, &CancelMeansNo, 1);
    return DefSubclassProc(dialog, message, wParam, lParam);
}

HRESULT CALLBACK OnTaskDialogEvent(HWND dialog, UINT notification, WPARAM, LPARAM, LONG_PTR) {
    if (notification == TDN_CREATED) SetWindowSubclass(dialog, &CancelMeansNo, 1, 0);
    return S_OK;
}

// A message box with Yes and No ignores its cancel command: the box is
// subclassed as it first activates, while MessageBoxW runs on this thread,
// and a cancel there answers No as well.
LRESULT CALLBACK BoxCancelMeansNo(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(box, IDNO);
        return 0;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(box, &BoxCancelMeansNo, 2);
    return DefSubclassProc(box, message, wParam, lParam);
}

// The hook waits for the box alone: the first dialog that activates while
// MessageBoxW runs. Windows activated later (the owner, when the box
// closes) keep their own ways.
thread_local HHOOK boxHook = nullptr;

void Unhook() {
    if (boxHook) UnhookWindowsHookEx(boxHook);
    boxHook = nullptr;
}

LRESULT CALLBACK SubclassBoxOnActivation(int code, WPARAM wParam, LPARAM lParam) {
    const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
    if (code == HCBT_ACTIVATE) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        if (GetClassNameW(window, className, 16) && std::wstring_view(className) == L"#32770") {
            SetWindowSubclass(window, &BoxCancelMeansNo, 2, 0);
            Unhook();
        }
    }
    return next;
}

}  // namespace

bool AskYesNoInMessageBox(HWND owner, const std::wstring& title, const std::wstring& text) {
    Unhook();
    boxHook = SetWindowsHookExW(WH_CBT, &SubclassBoxOnActivation, nullptr, GetCurrentThreadId());
    const auto unhook = ScopeExit(&Unhook);
    return MessageBoxW(owner, text.c_str(), title.c_str(), MB_YESNO | MB_DEFBUTTON1 | MB_ICONQUESTION) == IDYES;
}

bool AskYesNo(HWND owner, const std::wstring& title, const std::wstring& text) {
    if (const TaskDialogIndirectFunction taskDialog = FindTaskDialog()) {
        TASKDIALOGCONFIG config{};
        config.cbSize = sizeof config;
        config.hwndParent = owner;
        config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW | TDF_USE_HICON_MAIN;
        config.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_NO_BUTTON;
        config.pszWindowTitle = title.c_str();
        config.hMainIcon = LoadIconW(nullptr, IDI_QUESTION);
        config.pszContent = text.c_str();
        config.nDefaultButton = IDYES;
        config.pfCallback = &OnTaskDialogEvent;
        int button = 0;
        if (SUCCEEDED(taskDialog(&config, &button, nullptr, nullptr))) return button == IDYES;
    }
    return AskYesNoInMessageBox(owner, title, text);
}

}  // namespace orvane
