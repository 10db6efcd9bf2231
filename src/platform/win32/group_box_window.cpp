#include "platform/win32/group_box_window.h"

namespace orvane {

GroupBoxWindow::GroupBoxWindow(GroupBox& groupBox, const ControlWindowArgs& args) : ControlWindow(groupBox, args) {
    Create(L"BUTTON", BS_GROUPBOX | NavigationStyle(false));
}

}  // namespace orvane
