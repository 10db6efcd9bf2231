#include "win32/help/help_popup_window.h"

#include <algorithm>

#include "win32/ui/dpi_scaling.h"
#include "win32/base/handles.h"
#include "win32/base/utf.h"
#include "win32/base/system_error.h"

namespace orvane {
namespace {

constexpr const wchar_t* kClassName = L"OrvaneHelpPopup";
constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
constexpr int kTextWidth = 320;  // at 96 dpi, before the text wraps
constexpr int kMargin = 8;       // at 96 dpi, around the text
constexpr UINT kTextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

WNDCLASSEXW PopupClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.style = CS_DROPSHADOW | CS_SAVEBITS;
    description.lpfnWndProc = procedure;
    description.hInstance = instance;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1);
    description.lpszClassName = kClassName;
    return description;
}

// The window's place: at `at`, pushed back inside the work area of the
// monitor under that point.
POINT PlaceOnMonitor(POINT at, SIZE size) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor)) return at;
    const RECT& area = monitor.rcWork;
    POINT place = at;
    place.x = std::max(area.left, std::min(place.x, area.right - size.cx));
    place.y = std::max(area.top, std::min(place.y, area.bottom - size.cy));
    return place;
}

}  // namespace

// The window outlives nothing of this object: it stops calling in before
// it is destroyed.
HelpPopupWindow::~HelpPopupWindow() {
    if (window_) SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

void HelpPopupWindow::Show(HWND owner, const std::string& text, POINT at) {
    window_.reset();
    if (!class_) class_ = std::make_unique<RegisteredWindowClass>(PopupClass(instance_, Procedure));
    const UINT dpi = owner ? WindowDpi(owner) : kDesignDpi;
    const DpiScale scale(dpi);
    text_ = WideFromUtf8(text);
    fonts_ = DialogFonts::ForDpi(dpi);
    margin_ = scale(kMargin);

    const SIZE textSize = MeasureText(dpi);
    RECT frame{0, 0, textSize.cx + 2 * margin_, textSize.cy + 2 * margin_};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const POINT place = PlaceOnMonitor(at, size);

    const HWND window = CreateWindowExW(kExStyle, kClassName, text_.c_str(), kStyle, place.x, place.y, size.cx,
                                        size.cy, owner, nullptr, instance_, this);
    if (!window) ThrowLastError("CreateWindowExW (help pop-up)");
    window_.reset(window);
    ShowWindow(window, SW_SHOW);
    // Active, so that a click anywhere else takes the activation and closes it.
    SetForegroundWindow(window);
}

SIZE HelpPopupWindow::MeasureText(UINT dpi) const {
    const ReleaseDcScope dc(nullptr);
    const SelectObjectScope font(dc.Get(), fonts_.text.get());
    RECT bounds{0, 0, DpiScale(dpi)(kTextWidth), 0};
    DrawTextW(dc.Get(), text_.c_str(), int(text_.size()), &bounds, kTextFormat | DT_CALCRECT);
    return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void HelpPopupWindow::Paint(HWND window) const {
    const EndPaintScope paint(window);
    const SelectObjectScope font(paint.Get(), fonts_.text.get());
    SetBkMode(paint.Get(), TRANSPARENT);
    SetTextColor(paint.Get(), GetSysColor(COLOR_INFOTEXT));
    RECT area{};
    GetClientRect(window, &area);
    InflateRect(&area, -margin_, -margin_);
    DrawTextW(paint.Get(), text_.c_str(), int(text_.size()), &area, kTextFormat);
}

LRESULT CALLBACK HelpPopupWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<HelpPopupWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->HandleMessage(window, message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

// Closing is posted: the window may be in the middle of its activation
// change or of a click.
LRESULT HelpPopupWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: PostMessageW(window, WM_CLOSE, 0, 0); return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (window_.get() == window) (void)window_.release();
        return DefWindowProcW(window, message, wParam, lParam);
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace orvane
