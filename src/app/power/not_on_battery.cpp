// The main window and "Not on battery": while the machine runs on its
// battery the timer's ticks change nothing (ChangeOnTimer); the first
// return of the mains power after a tick was passed over makes one change.

#include <utility>

#include "app/form_main.h"
#include "app/stored/stored_names.h"

namespace orvane {

void TFormMain::CheckBoxNotOnBatteryClick() {
    if (!CheckBoxNotOnBattery.Checked()) state.timerChangeMissedOnBattery = false;
    StoreOption(stored::kNotOnBattery);
}

// Windows tells every change of the power status (the battery's level
// too): only one that ends the battery's time makes up for the tick.
void TFormMain::PowerStatusChanged() {
    if (!state.timerChangeMissedOnBattery || platform.power.OnBattery()) return;
    state.timerChangeMissedOnBattery = false;
    TimerChangeWallPaperTimer();
}

}  // namespace orvane
