#pragma once

#include <cstdint>

namespace orvane {

class Clock {
public:
    virtual ~Clock() = default;
    // A high-resolution clock reading, to seed the random pick.
    virtual uint64_t ClockTicks() = 0;
    // A steady clock in milliseconds, to bound work the system waits for.
    virtual uint64_t Milliseconds() = 0;
};

}  // namespace orvane
