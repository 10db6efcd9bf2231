#pragma once

#include <memory>

#include "platform/win32/control_window.h"

namespace orvane {

// The window for a control of any kind.
std::unique_ptr<ControlWindow> CreateControlWindow(Control& control, const ControlWindowArgs& args);

}  // namespace orvane
