#pragma once

#include <chrono>

namespace orvane {

// Explorer can leave a call unanswered for as long as it is busy or hung:
// the objects reached through it wait this long at most for each answer.
// Applying a wallpaper makes Explorer read, convert and redraw a picture
// the size of the desktop, which a slow machine may take a second or more
// over; Windows itself takes a window that has not answered for 5 s as hung.
constexpr std::chrono::milliseconds kExplorerCallLimit{3000};

// Delivers the messages other threads sent to this thread's windows
// (Explorer broadcasts WM_SETTINGCHANGE and waits for every top-level
// window) and leaves the posted ones queued: run while this thread waits
// for a call on another one.
void TakeSentMessages();

// Wine's desktop paints a new wallpaper over every window on it, some time
// after the call has returned and from its own process, and nothing
// repaints them: this thread's windows (the options window, an open box)
// repaint themselves a few times in the seconds that follow. On Windows
// it only costs those repaints. Called on the window's thread.
void RepaintOwnWindowsAfterTheDesktop();

}  // namespace orvane
