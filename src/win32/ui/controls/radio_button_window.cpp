#include "win32/ui/controls/radio_button_window.h"

namespace orvane {

RadioButtonWindow::RadioButtonWindow(RadioButton& radioButton, const ControlWindowArgs& args)
    : ControlWindow(radioButton, args), radioButton_(radioButton) {
    Create(L"BUTTON", BS_RADIOBUTTON | NavigationStyle(false));
    ShowChecked(radioButton.Checked());
}

void RadioButtonWindow::ShowChecked(bool checked) {
    SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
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

}  // namespace orvane
