#include "win32/ui/controls/group_box_window.h"

namespace orvane {

GroupBoxWindow::GroupBoxWindow(GroupBox& groupBox, const ControlWindowArgs& args) : ControlWindow(groupBox, args) {
    Create(L"BUTTON", BS_GROUPBOX | NavigationStyle(false));
}

}  // namespace orvane
