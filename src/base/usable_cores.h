#pragma once

namespace orvane {

// The logical processors this process may run on: those of its affinity
// mask, which a job object, `start /affinity` or taskset may have narrowed
// to fewer than the machine has. At least 1.
int UsableCores();

}  // namespace orvane
