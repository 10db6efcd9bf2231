#pragma once

#include "platform/win32/control_window.h"

namespace orvane {

// A one-line label; it grows, as the alignment holds it, when its text is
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
