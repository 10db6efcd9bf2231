#include "win32/ui/control_window.h"

#include "win32/base/utf.h"
#include "win32/base/system_error.h"

namespace orvane {

ControlWindow::ControlWindow(Control& control, const ControlWindowArgs& args)
    : control_(control), host_(args.host), id_(args.id), startsGroup_(args.startsGroup) {}

void ControlWindow::Create(const wchar_t* className, DWORD style, DWORD exStyle, void* createParam,
                           const std::string& text) {
    // Siblings overlap (pictures, group boxes): each draws only where no
    // sibling above it lies.
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (!control_.Enabled()) style |= WS_DISABLED;
    const std::wstring caption = WideFromUtf8(text.empty() ? control_.Caption() : text);
    window_ = CreateWindowExW(exStyle, className, caption.c_str(), style, 0, 0, 0, 0, host_.Window(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), host_.Instance(), createParam);
    if (!window_) ThrowLastError("CreateWindowExW (" + control_.Name() + ")");
    ApplyFonts(host_.Fonts());
    if (!control_.Hint().empty()) ShowHint(control_.Hint());
}

DWORD ControlWindow::NavigationStyle(bool takesFocus) const {
    DWORD style = startsGroup_ ? WS_GROUP : 0;
    if (takesFocus && control_.TabOrder() >= 0) style |= WS_TABSTOP;
    return style;
}

std::wstring ControlWindow::WindowText() const {
    std::wstring text(size_t(GetWindowTextLengthW(window_)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window_, text.data(), int(text.size()))));
    return text;
}

void ControlWindow::ShowText(const std::string& text) { SetWindowTextW(window_, WideFromUtf8(text).c_str()); }

void ControlWindow::ShowHint(const std::string& hint) { host_.Tips().SetTip(window_, hint); }

void ControlWindow::Repaint() {
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
}

void ControlWindow::TakeFocus() { SetFocus(window_); }

void ControlWindow::ShowEnabled(bool enabled) { EnableWindow(window_, enabled ? TRUE : FALSE); }

HBRUSH ControlWindow::ColorStatic(HDC dc) {
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

void ControlWindow::ApplyFonts(const DialogFonts& fonts) {
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.text.get()), TRUE);
}

void ControlWindow::Place(const RECT& rect) {
    placed_ = rect;
    const RECT target = Placement(rect);
    SetWindowPos(window_, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ControlWindow::SetShown(bool shown) {
    const bool isShown = (GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown != isShown) ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);
}

}  // namespace orvane
