#pragma once

#include <memory>

#include "base/program_log.h"
#include "desktop/desktop_services.h"

namespace orvane {

// The shell's per-monitor wallpaper object, or null when the class cannot
// be created (before Windows 8, some elevated processes, Wine) or Explorer
// does not answer in time. It lives on a thread of its own: each call waits
// a few seconds at most, one that runs out counting as a refusal, one that
// fails written to `log`.
std::unique_ptr<MonitorWallpapers> OpenMonitorWallpapersWin32(ProgramLog& log);

}  // namespace orvane
