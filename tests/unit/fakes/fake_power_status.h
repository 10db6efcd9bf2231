#pragma once

#include "system/power_status.h"

namespace orvane {

// The machine's power source as a test sets it: on mains until told.
class FakePowerStatus : public PowerStatus {
public:
    bool onBattery = false;
    bool OnBattery() override { return onBattery; }
};

}  // namespace orvane
