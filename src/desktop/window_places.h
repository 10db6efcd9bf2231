#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/monitor.h"
#include "ui/control.h"

namespace orvane {

// Where the main window was last left on each monitor, the most recent
// first: its top-left corner from the monitor's, in physical pixels.
struct WindowPlace {
    std::string monitorId;
    int left = 0;
    int top = 0;
    bool operator==(const WindowPlace&) const = default;
};

// The monitor that holds the centre of `window` (the nearest when none
// does); nullptr without monitors.
const Monitor* MonitorOfWindow(const Bounds& window, const std::vector<Monitor>& monitors);

// The places with the window's of now first, in place of the one its
// monitor had.
std::vector<WindowPlace> RememberWindowPlace(std::vector<WindowPlace> places, const Bounds& window,
                                             const std::vector<Monitor>& monitors);

// Where the window goes back to: its place on the most recent of its
// monitors that is still there, moved inside that monitor when the monitor
// has become smaller; none when none of them is left (the window is then
// centred as at a first start).
std::optional<Bounds> PlaceToRestore(const std::vector<WindowPlace>& places, int windowWidth, int windowHeight,
                                     const std::vector<Monitor>& monitors);

// The stored value: one line a place, "left,top,monitor id".
std::string EncodeWindowPlaces(const std::vector<WindowPlace>& places);
// Lines that do not read as a place are passed over.
std::vector<WindowPlace> DecodeWindowPlaces(const std::string& text);

}  // namespace orvane
