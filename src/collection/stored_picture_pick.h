#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "compose/random_pick.h"

namespace orvane {

// Random picks that leave cloud placeholders alone: reading one downloads
// it, slowly and perhaps not at all. `onlineOnly` runs parallel to the
// collection of `count` pictures; an index it does not reach counts as
// stored here.

// The indices a random pick draws from: the stored pictures, or all of them
// when none is stored (then a download is the only way to a change).
inline std::vector<int> PickableIndices(const std::vector<bool>& onlineOnly, int count) {
    std::vector<int> stored;
    for (int i = 0; i < count; ++i)
        if (size_t(i) >= onlineOnly.size() || !onlineOnly[size_t(i)]) stored.push_back(i);
    if (!stored.empty()) return stored;
    std::vector<int> all(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) all[size_t(i)] = i;
    return all;
}

// One index below `count` (which must be positive). With every picture
// stored it is exactly pick.Next(count).
inline int PickStoredPicture(RandomPick& pick, const std::vector<bool>& onlineOnly, int count) {
    const std::vector<int> pickable = PickableIndices(onlineOnly, count);
    return pickable[size_t(pick.Next(int(pickable.size())))];
}

// PickDistinct among the pickable pictures: `n` indices below `count`, none
// in `taken` while enough are left. With every picture stored it draws
// exactly what PickDistinct(pick, count, n, taken) draws.
inline std::vector<int> PickDistinctStoredPictures(RandomPick& pick, const std::vector<bool>& onlineOnly, int count,
                                                   size_t n, const std::vector<int>& taken = {}) {
    const std::vector<int> pickable = PickableIndices(onlineOnly, count);
    std::vector<int> takenPositions;
    for (const int index : taken) {
        const auto found = std::find(pickable.begin(), pickable.end(), index);
        if (found != pickable.end()) takenPositions.push_back(int(found - pickable.begin()));
    }
    std::vector<int> picks = PickDistinct(pick, int(pickable.size()), n, takenPositions);
    for (int& position : picks) position = pickable[size_t(position)];
    return picks;
}

}  // namespace orvane
