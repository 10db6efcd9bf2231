#include "win32/ui/controls/label_window.h"

#include "win32/ui/text_fit.h"

namespace orvane {
namespace {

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

}  // namespace orvane
