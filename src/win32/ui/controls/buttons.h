#pragma once

#include "win32/ui/control_window.h"

namespace orvane {

// The windows of the BUTTON class: push button, check box, radio button and
// group box.

// A push button; the form's default button has the default frame.
class ButtonWindow final : public ControlWindow {
public:
    ButtonWindow(Button& button, const ControlWindowArgs& args);
    void Command(WORD code) override;
};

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

// A group box frame. Its children's windows are siblings above it, placed
// at the box's offset (see main_window.cpp).
class GroupBoxWindow final : public ControlWindow {
public:
    GroupBoxWindow(GroupBox& groupBox, const ControlWindowArgs& args);
};

}  // namespace orvane
