#pragma once

#include <vector>

#include "desktop/monitor_list.h"

namespace orvane {

// Every monitor attached to the desktop, the primary first, then in the
// order EnumDisplayMonitors gives them. Never empty: without any, one
// primary monitor of the primary screen's size at (0,0), with no id.
std::vector<Monitor> AttachedMonitors();

class MonitorListWin32 : public MonitorList {
public:
    std::vector<Monitor> Monitors() override { return AttachedMonitors(); }
};

}  // namespace orvane
