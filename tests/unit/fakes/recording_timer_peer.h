#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/timer.h"

namespace orvane {

// Records when a timer's period starts and stops.
class RecordingTimerPeer : public TimerPeer {
public:
    void Start(uint32_t interval) override { calls.push_back("start " + std::to_string(interval)); }
    void Stop() override { calls.push_back("stop"); }
    std::vector<std::string> calls;
};

}  // namespace orvane
