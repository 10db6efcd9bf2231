#pragma once

#include <windows.h>

#include "system/clock.h"

namespace orvane {

class ClockWin32 : public Clock {
public:
    uint64_t ClockTicks() override {
        LARGE_INTEGER ticks{};
        QueryPerformanceCounter(&ticks);
        return static_cast<uint64_t>(ticks.QuadPart);
    }

    uint64_t Milliseconds() override { return GetTickCount64(); }
};

}  // namespace orvane
