#pragma once

#include "win32/ui/control_window.h"

namespace orvane {

// A radio button whose state the portable control owns. Only the checked
// button of a group is a tab stop, as in dialog boxes: Tab enters the group
// at its checked button, the arrow keys move within the group.
class RadioButtonWindow final : public ControlWindow {
public:
    RadioButtonWindow(RadioButton& radioButton, const ControlWindowArgs& args);
    void ShowChecked(bool checked) override;
    void Command(WORD code) override;

private:
    RadioButton& radioButton_;
};

}  // namespace orvane
