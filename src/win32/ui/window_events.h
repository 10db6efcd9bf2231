#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "ui/control.h"

namespace orvane {

// What the main window reports to the program besides its controls' and
// form's own events. Every member may be empty; each call runs under the
// general error handler.
struct WindowEvents {
    // The user minimised the window (title bar, system menu, task bar); the
    // window itself does not go to the task bar: the program hides it.
    std::function<void()> onMinimize;
    // The system menu's Restore command.
    std::function<void()> onRestore;
    // WM_HOTKEY, with the hot key's identifier.
    std::function<void(uint16_t id)> onHotKey;
    // WM_ENDSESSION, with its flag (true when the session really ends) and
    // ENDSESSION_CLOSEAPP (an installer or the Restart Manager closes this
    // program alone).
    std::function<void(bool sessionEnds, bool onlyThisProgram)> onEndSession;
    // The screen's size, depth or scale changed (WM_DISPLAYCHANGE, or
    // WM_DPICHANGED once the window has followed the new scale).
    std::function<void()> onDisplayChange;
    // The system resumed from sleep or hibernation (WM_POWERBROADCAST with
    // PBT_APMRESUMEAUTOMATIC, sent at every resume, with or without a user),
    // or, on a machine with Modern Standby, the display of this session came
    // on again after being off (what such machines send instead of a
    // resume).
    std::function<void()> onResume;
    // The power status changed (WM_POWERBROADCAST with
    // PBT_APMPOWERSTATUSCHANGE): mains power or the battery, or the
    // battery's level.
    std::function<void()> onPowerStatusChange;
    // The window is being destroyed at the end of the program (WM_DESTROY).
    std::function<void()> onDestroy;
    // WM_HELP (F1, or the context-help cursor) on a control.
    std::function<void(Control& control)> onContextHelp;
    // Any other message of the main window: true when handled, `result`
    // being the answer.
    std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)> onMessage;
};

}  // namespace orvane
