#pragma once

#include "win32/ui/control_window.h"

namespace orvane {

// A push button; the form's default button has the default frame.
class ButtonWindow final : public ControlWindow {
public:
    ButtonWindow(Button& button, const ControlWindowArgs& args);
    void Command(WORD code) override;
};

}  // namespace orvane
