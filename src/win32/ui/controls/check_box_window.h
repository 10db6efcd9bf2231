#pragma once

#include "win32/ui/control_window.h"

namespace orvane {

// A check box whose state the portable control owns: a click asks the
// control, which answers with the state to show.
class CheckBoxWindow final : public ControlWindow {
public:
    CheckBoxWindow(CheckBox& checkBox, const ControlWindowArgs& args);
    void ShowChecked(bool checked) override;
    void Command(WORD code) override;

private:
    CheckBox& checkBox_;
};

}  // namespace orvane
