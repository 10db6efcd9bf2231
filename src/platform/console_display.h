#pragma once

#include <cstdint>

namespace orvane {

// The console display's state as the power notifications give it: 0 off,
// 1 on, 2 dimmed. The first one, sent when the window registers for them,
// tells the state at that time and is no change.
class ConsoleDisplayWatch {
public:
    // True when the display comes on after having been off.
    bool Changed(uint32_t state) {
        const bool cameOn = wasOff_ && state != kOff;
        wasOff_ = state == kOff;
        return cameOn;
    }

private:
    static constexpr uint32_t kOff = 0;
    bool wasOff_ = false;
};

}  // namespace orvane
