#pragma once

#include <memory>

#include "win32/ui/control_window.h"

namespace orvane {

// The window for a control of any kind.
std::unique_ptr<ControlWindow> CreateControlWindow(Control& control, const ControlWindowArgs& args);

}  // namespace orvane
