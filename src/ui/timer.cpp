#include "ui/timer.h"

namespace orvane {

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Apply();
}

void Timer::SetInterval(uint32_t intervalMilliseconds) {
    if (intervalMilliseconds == interval_) return;
    interval_ = intervalMilliseconds;
    Apply();
}

void Timer::AttachPeer(TimerPeer* peer) {
    peer_ = peer;
    Apply();
}

void Timer::Tick() {
    if (!enabled_ || interval_ == 0) return;
    if (OnScheduleChanged) OnScheduleChanged();
    if (OnTimer) OnTimer();
}

void Timer::Apply() {
    if (peer_) {
        if (enabled_ && interval_ != 0)
            peer_->Start(interval_);
        else
            peer_->Stop();
    }
    if (OnScheduleChanged) OnScheduleChanged();
}

}  // namespace orvane
