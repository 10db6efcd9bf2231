#pragma once

#include "win32/ui/control_window.h"

namespace orvane {

// A label of one line, or of lines broken at "\n" when it is aligned
// right or centred; it grows, as the alignment holds it, when a line is
// wider than its place.
class LabelWindow final : public ControlWindow {
public:
    LabelWindow(Label& label, const ControlWindowArgs& args);
    void ShowText(const std::string& text) override;

private:
    RECT Placement(const RECT& rect) override;
    TextAlignment alignment_;
};

}  // namespace orvane
