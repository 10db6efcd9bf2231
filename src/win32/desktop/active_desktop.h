#pragma once

#include <memory>

#include "desktop/desktop_services.h"

namespace orvane {

// The shell's Active Desktop on a thread of its own, each call waiting a
// few seconds at most (see DesktopServices::OpenActiveDesktop). Called on
// the window's thread.
std::unique_ptr<ActiveDesktop> OpenActiveDesktopWin32();

}  // namespace orvane
