#pragma once

#include "system/power_status.h"

namespace orvane {

class PowerStatusWin32 : public PowerStatus {
public:
    bool OnBattery() override;
};

}  // namespace orvane
