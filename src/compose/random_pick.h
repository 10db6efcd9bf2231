#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

// `n` indices below `count` (count must be positive), no two the same and
// none in `taken` while enough are left; once every index is used, the
// picks start over among all of them.
inline std::vector<int> PickDistinct(RandomPick& pick, int count, size_t n, std::vector<int> taken = {}) {
    std::vector<int> picks;
    std::vector<bool> used(size_t(count), false);
    for (int index : taken)
        if (index >= 0 && index < count) used[size_t(index)] = true;
    while (picks.size() < n) {
        std::vector<int> free;
        for (int i = 0; i < count; ++i)
            if (!used[size_t(i)]) free.push_back(i);
        if (free.empty()) {
            used.assign(size_t(count), false);
            continue;
        }
        const int index = free[size_t(pick.Next(int(free.size())))];
        used[size_t(index)] = true;
        picks.push_back(index);
    }
    return picks;
}

}  // namespace orvane
