#pragma once

#include <vector>

#include "desktop/monitor.h"

namespace orvane {

class MonitorList {
public:
    virtual ~MonitorList() = default;
    // Every monitor attached to the desktop, the primary first, then in the
    // system's order; never empty.
    virtual std::vector<Monitor> Monitors() = 0;
};

}  // namespace orvane
