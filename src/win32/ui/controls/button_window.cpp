#include "win32/ui/controls/button_window.h"

namespace orvane {

ButtonWindow::ButtonWindow(Button& button, const ControlWindowArgs& args) : ControlWindow(button, args) {
    const DWORD kind = button.IsDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    Create(L"BUTTON", kind | NavigationStyle(true));
}

void ButtonWindow::Command(WORD code) {
    if (code == BN_CLICKED) Subject().Click();
}

}  // namespace orvane
