#pragma once

#include "win32/ui/control_window.h"

namespace orvane {

// A group box frame. Its children's windows are siblings above it, placed
// at the box's offset (see main_window.cpp).
class GroupBoxWindow final : public ControlWindow {
public:
    GroupBoxWindow(GroupBox& groupBox, const ControlWindowArgs& args);
};

}  // namespace orvane
