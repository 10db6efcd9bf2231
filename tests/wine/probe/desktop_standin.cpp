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
//
// The windows stay hidden; the program ends after ten minutes at the latest.

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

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
void CreateShellView(HWND parent) {
    const HWND view = Create(L"SHELLDLL_DefView", L"", parent);
    Create(WC_LISTVIEWW, L"FolderView", view);
}

}  // namespace

int main() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::wstring mode = count == 2 ? arguments[1] : L"";
    LocalFree(arguments);
    if (mode != L"progman" && mode != L"workerw" && mode != L"hung") return 2;

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    for (const wchar_t* name : {L"Progman", L"SHELLDLL_DefView", L"WorkerW"}) RegisterPlainClass(name);

    const HWND programManager = Create(L"Progman", L"Program Manager", nullptr);
    if (mode == L"workerw")
        CreateShellView(Create(L"WorkerW", L"", nullptr));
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
