#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "base/program_log.h"
#include "desktop/desktop_services.h"

namespace orvane {

// The per-monitor wallpaper object kept on a thread of its own, which makes
// it, calls it and destroys it: the caller waits at most `limit` for each
// answer. A call that runs out counts as a refusal (false, no ids, no
// file), and so does every later call, which the stuck thread could not
// answer anyway; so does a call that raises, its error written to `log`. `open` runs on that thread; null when it gives no object,
// runs out, or the thread cannot be started. While it waits, the caller
// runs `whileWaiting` every few milliseconds (a window's thread takes the
// messages other threads send it, which the object's server may wait for).
std::unique_ptr<MonitorWallpapers> OpenBoundedMonitorWallpapers(
    std::function<std::unique_ptr<MonitorWallpapers>()> open, std::chrono::milliseconds limit, ProgramLog& log,
    std::function<void()> whileWaiting = {});

}  // namespace orvane
