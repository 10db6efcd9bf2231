#include "win32/ui/controls/static_texts.h"

#include "win32/ui/text_fit.h"

namespace orvane {
namespace {

constexpr COLORREF kLinkColor = RGB(0, 0, 255);

DWORD AlignmentStyle(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center: return SS_CENTER;
    case TextAlignment::Right: return SS_RIGHT;
    case TextAlignment::Left: break;
    }
    return SS_LEFTNOWORDWRAP;
}

}  // namespace

LabelWindow::LabelWindow(Label& label, const ControlWindowArgs& args)
    : ControlWindow(label, args), alignment_(label.Alignment()) {
    Create(L"STATIC", AlignmentStyle(alignment_) | NavigationStyle(false));
}

void LabelWindow::ShowText(const std::string& text) {
    ControlWindow::ShowText(text);
    Place(PlacedRect());
}

RECT LabelWindow::Placement(const RECT& rect) {
    return WidenedToText(Handle(), Host().Fonts().text.get(), WindowText(), rect, alignment_);
}

LinkTextWindow::LinkTextWindow(LinkText& link, const ControlWindowArgs& args) : ControlWindow(link, args) {
    // SS_NOTIFY: the text hears its clicks and the mouse (tooltip, cursor);
    // a plain static lets them through to the window below.
    Create(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOTIFY | NavigationStyle(false));
}

void LinkTextWindow::ShowText(const std::string& text) {
    ControlWindow::ShowText(text);
    Place(PlacedRect());
}

void LinkTextWindow::Command(WORD code) {
    if (code == STN_CLICKED) Subject().Click();
}

HBRUSH LinkTextWindow::ColorStatic(HDC dc) {
    SetTextColor(dc, kLinkColor);
    return ControlWindow::ColorStatic(dc);
}

bool LinkTextWindow::SetCursorShape() {
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

void LinkTextWindow::ApplyFonts(const DialogFonts& fonts) {
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(fonts.link.get()), TRUE);
}

RECT LinkTextWindow::Placement(const RECT& rect) {
    return WidenedToText(Handle(), Host().Fonts().link.get(), WindowText(), rect, TextAlignment::Left);
}

}  // namespace orvane
