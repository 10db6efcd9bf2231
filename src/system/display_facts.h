#pragma once

#include <utility>

namespace orvane {

// What the display is and what the user is doing on it.
class DisplayFacts {
public:
    virtual ~DisplayFacts() = default;
    // The primary screen in physical pixels, and the display's colour depth.
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    virtual int DisplayBits() = 0;
    // The cell of one tray menu item: the width and height of the sample
    // text "Texte d une trentaine de caractères" in the menu font (the
    // system font when the menu font cannot be had), plus the sizing
    // frame's width or height, plus 1.
    virtual std::pair<int, int> TrayMenuCellSize() = 0;
    // The user is busy with a full-screen program, a Direct3D game or
    // presentation mode: automatic work that shows on screen waits.
    virtual bool FullScreenWorkRunning() = 0;
    // The session is shown through Remote Desktop. Whether the client
    // draws the wallpaper (its "Desktop background" experience) is not told
    // to the programs of the session.
    virtual bool RemoteSession() = 0;
};

}  // namespace orvane
