#include "win32/ui/controls/buttons.h"

namespace orvane {
namespace {

void ShowButtonChecked(HWND button, bool checked) {
    SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace

ButtonWindow::ButtonWindow(Button& button, const ControlWindowArgs& args) : ControlWindow(button, args) {
    const DWORD kind = button.IsDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    Create(L"BUTTON", kind | NavigationStyle(true));
}

void ButtonWindow::Command(WORD code) {
    if (code == BN_CLICKED) Subject().Click();
}

CheckBoxWindow::CheckBoxWindow(CheckBox& checkBox, const ControlWindowArgs& args)
    : ControlWindow(checkBox, args), checkBox_(checkBox) {
    Create(L"BUTTON", BS_CHECKBOX | (checkBox.WordWrap() ? BS_MULTILINE : 0) | NavigationStyle(true));
    ShowChecked(checkBox.Checked());
}

void CheckBoxWindow::ShowChecked(bool checked) {
    ShowButtonChecked(Handle(), checked);
}

void CheckBoxWindow::Command(WORD code) {
    if (code == BN_CLICKED) checkBox_.UserClick();
}

RadioButtonWindow::RadioButtonWindow(RadioButton& radioButton, const ControlWindowArgs& args)
    : ControlWindow(radioButton, args), radioButton_(radioButton) {
    Create(L"BUTTON", BS_RADIOBUTTON | NavigationStyle(false));
    ShowChecked(radioButton.Checked());
}

void RadioButtonWindow::ShowChecked(bool checked) {
    ShowButtonChecked(Handle(), checked);
    LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    if (checked && Subject().TabOrder() >= 0)
        style |= WS_TABSTOP;
    else
        style &= ~LONG_PTR(WS_TABSTOP);
    SetWindowLongPtrW(Handle(), GWL_STYLE, style);
}

// Besides the mouse and the space bar, the button reports a click when the
// arrow keys move the focus onto it unchecked: the user chose it.
void RadioButtonWindow::Command(WORD code) {
    if (code == BN_CLICKED) radioButton_.UserClick();
}

GroupBoxWindow::GroupBoxWindow(GroupBox& groupBox, const ControlWindowArgs& args) : ControlWindow(groupBox, args) {
    Create(L"BUTTON", BS_GROUPBOX | NavigationStyle(false));
}

}  // namespace orvane
