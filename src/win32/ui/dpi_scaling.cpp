#include "win32/ui/dpi_scaling.h"

#include "win32/base/handles.h"

namespace orvane {
namespace {

// Calls newer than the oldest supported Windows are looked up at run time.
template <class Function>
Function UserFunction(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

using SetProcessDpiAwarenessContextFunction = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
using SetProcessDpiAwareFunction = BOOL(WINAPI*)();
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

UINT ScreenDpi() {
    const ReleaseDcScope screen(nullptr);
    const int dpi = screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
    return dpi > 0 ? UINT(dpi) : kDesignDpi;
}

}  // namespace

RECT DpiScale::Rect(const Bounds& bounds) const {
    const DpiScale& scale = *this;
    return RECT{scale(bounds.left), scale(bounds.top), scale(bounds.left + bounds.width),
                scale(bounds.top + bounds.height)};
}

void EnablePerMonitorDpiAwareness() {
    if (auto setContext = UserFunction<SetProcessDpiAwarenessContextFunction>("SetProcessDpiAwarenessContext")) {
        if (setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
        if (setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)) return;
        return;  // already set, by the manifest
    }
    if (auto setAware = UserFunction<SetProcessDpiAwareFunction>("SetProcessDPIAware")) setAware();
}

UINT WindowDpi(HWND window) {
    static const auto getDpiForWindow = UserFunction<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow && window) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi != 0) return dpi;
    }
    return ScreenDpi();
}

SIZE SmallIconSizeForDpi(UINT dpi) {
    static const auto metricsForDpi = UserFunction<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    if (metricsForDpi) {
        const SIZE size{metricsForDpi(SM_CXSMICON, dpi), metricsForDpi(SM_CYSMICON, dpi)};
        if (size.cx > 0 && size.cy > 0) return size;
    }
    const int screenDpi = int(ScreenDpi());
    return SIZE{MulDiv(GetSystemMetrics(SM_CXSMICON), int(dpi), screenDpi),
                MulDiv(GetSystemMetrics(SM_CYSMICON), int(dpi), screenDpi)};
}

UINT TaskbarDpi() { return WindowDpi(FindWindowW(L"Shell_TrayWnd", nullptr)); }

SIZE WindowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
    static const auto adjustForDpi = UserFunction<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, clientWidth, clientHeight};
    if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, dpi)) AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace orvane
