#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "desktop/desktop_services.h"

namespace orvane {

// The Active Desktop kept on a thread of its own, which makes it, calls it
// and destroys it: the caller waits at most `limit` for each answer. `open`
// runs on that thread. What `open` or a call raises is raised here as an
// Error with its message; a call that runs out raises ShellRanOut, and so
// does every later call, which the stuck thread could not answer anyway.
// Raises Error when no thread can be had. While it waits, the caller runs
// `whileWaiting` every few milliseconds.
std::unique_ptr<ActiveDesktop> OpenBoundedActiveDesktop(std::function<std::unique_ptr<ActiveDesktop>()> open,
                                                        std::chrono::milliseconds limit,
                                                        std::function<void()> whileWaiting = {});

}  // namespace orvane
