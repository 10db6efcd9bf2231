#pragma once

#include <cstdint>
#include <functional>

namespace orvane {

// What the window layer does for a timer: run it with this interval, or stop.
class TimerPeer {
public:
    virtual ~TimerPeer() = default;
    // Starts a fresh period; an interval of 0 never fires.
    virtual void Start(uint32_t intervalMilliseconds) = 0;
    virtual void Stop() = 0;
};

// A periodic timer on the user-interface thread. Enabling it or giving it
// a different interval starts a full period; an interval of 0 never fires.
class Timer {
public:
    explicit Timer(uint32_t intervalMilliseconds) : interval_(intervalMilliseconds) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    uint32_t Interval() const { return interval_; }
    void SetInterval(uint32_t intervalMilliseconds);

    void AttachPeer(TimerPeer* peer);
    // One period has passed.
    void Tick();
    std::function<void()> OnTimer;
    // A period starts (the timer enabled, given another interval, attached
    // to its peer, or one period passed) or the timer stops: when it next
    // fires has changed.
    std::function<void()> OnScheduleChanged;

private:
    void Apply();
    bool enabled_ = false;
    uint32_t interval_;
    TimerPeer* peer_ = nullptr;
};

}  // namespace orvane
