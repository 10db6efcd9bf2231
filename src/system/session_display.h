#pragma once

#include <cstdint>

namespace orvane {

// The display of this program's session as the power notifications give
// it (GUID_SESSION_DISPLAY_STATUS): 0 off, 1 on, 2 dimmed. The first one,
// sent when the window registers for them, tells the state at that time
// and is no change. On a machine with Modern Standby the display coming on
// after being off is its wake, which no resume announces; elsewhere it is
// only an idle monitor waking, over a wallpaper that never went away.
class SessionDisplayWatch {
public:
    explicit SessionDisplayWatch(bool modernStandby = false) : modernStandby_(modernStandby) {}

    // The notifications are worth registering for.
    bool Follows() const { return modernStandby_; }

    // True when the display comes on after having been off, on a machine
    // with Modern Standby.
    bool Woke(uint32_t state) {
        const bool cameOn = wasOff_ && state != kOff;
        wasOff_ = state == kOff;
        return modernStandby_ && cameOn;
    }

private:
    static constexpr uint32_t kOff = 0;
    bool modernStandby_;
    bool wasOff_ = false;
};

}  // namespace orvane
