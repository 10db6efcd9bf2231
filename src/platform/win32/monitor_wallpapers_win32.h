#pragma once

#include <memory>

#include "platform/desktop_services.h"

namespace orvane {

// The shell's per-monitor wallpaper object, or null when the class cannot
// be created (before Windows 8, some elevated processes, Wine). Needs COM
// initialised on the calling thread as a single-threaded apartment (the
// window's thread); the object is then used from that thread only.
std::unique_ptr<MonitorWallpapers> OpenMonitorWallpapersWin32();

}  // namespace orvane
