#pragma once

#include <windows.h>

#include <functional>

#include "about/about_box.h"

namespace orvane {

// The About box on Windows: the program's name, its version, the web site's
// link, the licence line, then "Third-party notices" and OK (Esc and the
// close button too). Modal to `owner`; without an owner it comes to the
// front by itself. `opened` is told the box's window once it exists and
// nullptr once it is closing, for the boxes its buttons open to be its
// own. An error raised by one of its actions closes it and is raised
// again here.
void ShowAboutDialog(HINSTANCE instance, HWND owner, const AboutBoxContent& content,
                     const std::function<void(HWND)>& opened);

}  // namespace orvane
