#pragma once

#include <cstdint>

namespace orvane {

// The run-time's linear congruential generator: each draw advances the
// 32-bit state and scales it to [0, count).
class RandomPick {
public:
    explicit RandomPick(uint32_t seed = 0) : state_(seed) {}

    // An index 0 <= i < count; count must be positive.
    int Next(int count) {
        state_ = state_ * 134775813u + 1u;
        return static_cast<int>((uint64_t(state_) * uint32_t(count)) >> 32);
    }

    uint32_t State() const { return state_; }

private:
    uint32_t state_;
};

}  // namespace orvane
