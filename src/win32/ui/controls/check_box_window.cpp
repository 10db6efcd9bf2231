#include "win32/ui/controls/check_box_window.h"

namespace orvane {

CheckBoxWindow::CheckBoxWindow(CheckBox& checkBox, const ControlWindowArgs& args)
    : ControlWindow(checkBox, args), checkBox_(checkBox) {
    Create(L"BUTTON", BS_CHECKBOX | NavigationStyle(true));
    ShowChecked(checkBox.Checked());
}

void CheckBoxWindow::ShowChecked(bool checked) {
    SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBoxWindow::Command(WORD code) {
    if (code == BN_CLICKED) checkBox_.UserClick();
}

}  // namespace orvane
