#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/monitor.h"

namespace orvane {

// Which of the monitors seen before each monitor of now is: for each of
// `now`, the index into `before` of the monitor it is, or nothing for a
// monitor not seen before. Windows may hand a monitor another id after a
// boot or a driver update, so a monitor is known first by its id, then,
// among the monitors left on both sides, by the same rectangle, then by the
// same top-left corner (a monitor whose resolution changed). Each monitor
// seen before is matched once at most; the first of `now` (in its order)
// takes a tie.
std::vector<std::optional<size_t>> MatchMonitors(const std::vector<Monitor>& before, const std::vector<Monitor>& now);

}  // namespace orvane
