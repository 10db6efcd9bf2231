#pragma once

#include <optional>

namespace orvane {

// A start of the program with a switch: it delivers the switch to the
// running copy, says what went wrong, and gives the exit code; none for an
// ordinary start, which goes on as the program.
std::optional<int> RunSwitchStart();

}  // namespace orvane
