#include "win32/power/power_status.h"

#include <windows.h>

namespace orvane {

// ACLineStatus: 0 offline, 1 online, 255 unknown (a desktop without a
// battery may say so). A failed call tells nothing either.
bool PowerStatusWin32::OnBattery() {
    SYSTEM_POWER_STATUS status{};
    return GetSystemPowerStatus(&status) && status.ACLineStatus == 0;
}

}  // namespace orvane
