#pragma once

namespace orvane {

// Ends every box the calling thread has open as if dismissed: its message
// boxes, the question's dialog, the hot key dialog and its complaint, the
// folder picker. Each ends in its own loop, the innermost first.
void CancelOpenBoxes();

}  // namespace orvane
