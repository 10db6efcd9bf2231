#pragma once

#include <memory>

#include "desktop/desktop_services.h"

namespace orvane {

// The shell's per-monitor wallpaper object, or null when the class cannot
// be created (before Windows 8, some elevated processes, Wine) or Explorer
// does not answer in time. It lives on a thread of its own: each call waits
// a few seconds at most, one that runs out counting as a refusal.
std::unique_ptr<MonitorWallpapers> OpenMonitorWallpapersWin32();

}  // namespace orvane
