#include "win32/ui/timer_peer.h"

#include "win32/base/system_error.h"

namespace orvane {

TimerPeerWin32::~TimerPeerWin32() { Stop(); }

// SetTimer with an interval of 0 would fire about every 10 ms: such a
// timer stays stopped. SetTimer on a running id starts a fresh period.
void TimerPeerWin32::Start(uint32_t intervalMilliseconds) {
    if (intervalMilliseconds == 0) {
        Stop();
        return;
    }
    if (!SetTimer(window_, id_, intervalMilliseconds, nullptr)) ThrowLastError("SetTimer");
    running_ = true;
}

void TimerPeerWin32::Stop() {
    if (!running_) return;
    KillTimer(window_, id_);
    running_ = false;
}

}  // namespace orvane
