// orvane-desktop-standin: the windows that Explorer shows the desktop icons
// in, for the end-to-end tests (Wine has none of them).
//
//   orvane-desktop-standin progman   "Progman" ("Program Manager") holding
//                                    "SHELLDLL_DefView" and a list view titled
//                                    "FolderView", as after a plain log-on
//   orvane-desktop-standin workerw   an empty "Progman" and a top-level
//                                    "WorkerW" holding the view, as after a
//                                    wallpaper fade, Task View or "Show desktop"
//   orvane-desktop-standin hung      the "Progman" arrangement, whose thread
//                                    stops answering once the windows exist
//   orvane-desktop-standin wide FILE the "Progman" arrangement shown, behind
//                                    every other window, over the screen and
//                                    as wide again left of it, as Explorer's
//                                    list spans a monitor left of the primary
//                                    one; each paint of the list view appends
//                                    the rectangle it repaints, in the list
//                                    view's coordinates ("left top right
//                                    bottom"), to FILE
//
// The windows stay hidden but in the wide mode; the program ends after ten
// minutes at the latest.

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

constexpr UINT kLifetimeMs = 10 * 60 * 1000;

void RegisterPlainClass(const wchar_t* name) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

HWND Create(const wchar_t* className, const wchar_t* title, HWND parent) {
    const DWORD style = parent ? WS_CHILD : WS_POPUP;
    return CreateWindowExW(0, className, title, style, 0, 0, 1024, 768, parent, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

// SHELLDLL_DefView with its list view, under `parent`.
HWND CreateShellView(HWND parent) {
    const HWND view = Create(L"SHELLDLL_DefView", L"", parent);
    return Create(WC_LISTVIEWW, L"FolderView", view);
}

constexpr int kWideLeft = -1024;
constexpr int kWideWidth = 2048;
std::wstring paintLog;

LRESULT CALLBACK LogPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    RECT update{};
    if (message == WM_PAINT && GetUpdateRect(window, &update, FALSE)) {
        if (FILE* log = _wfopen(paintLog.c_str(), L"a")) {
            std::fprintf(log, "%ld %ld %ld %ld\n", update.left, update.top, update.right, update.bottom);
            std::fclose(log);
        }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// The arrangement spread over kWideWidth from kWideLeft, shown at the
// bottom of the windows' order.
void ShowWide(HWND programManager, HWND list) {
    const HWND view = GetParent(list);
    SetWindowPos(programManager, HWND_BOTTOM, kWideLeft, 0, kWideWidth, 768, SWP_NOACTIVATE);
    for (const HWND child : {view, list}) SetWindowPos(child, nullptr, 0, 0, kWideWidth, 768, SWP_NOZORDER);
    SetWindowSubclass(list, &LogPaints, 1, 0);
    for (const HWND window : {list, view, programManager}) ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(programManager);
}

}  // namespace

int main() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::wstring mode = count >= 2 ? arguments[1] : L"";
    if (mode == L"wide" && count == 3) paintLog = arguments[2];
    LocalFree(arguments);
    const bool wide = mode == L"wide" && !paintLog.empty();
    if (!wide && (count != 2 || (mode != L"progman" && mode != L"workerw" && mode != L"hung"))) return 2;

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    for (const wchar_t* name : {L"Progman", L"SHELLDLL_DefView", L"WorkerW"}) RegisterPlainClass(name);

    const HWND programManager = Create(L"Progman", L"Program Manager", nullptr);
    if (mode == L"workerw")
        CreateShellView(Create(L"WorkerW", L"", nullptr));
    else if (wide)
        ShowWide(programManager, CreateShellView(programManager));
    else
        CreateShellView(programManager);

    if (mode == L"hung") {
        Sleep(kLifetimeMs);
        return 0;
    }
    SetTimer(nullptr, 0, kLifetimeMs, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER) break;
        DispatchMessageW(&message);
    }
    return 0;
}
