#pragma once

#include <string>
#include <vector>

#include "compose/composition.h"

namespace orvane {

// The window's options a wallpaper change goes by, read from its controls
// once as the change starts; what it makes follows these, whatever the
// controls show meanwhile.
struct ChangeOptions {
    bool shrink = true;
    bool enlarge = true;
    bool noBorders = true;
    // The picture's size chooses the display mode.
    bool autoMode = true;
    bool tiled = false;
    bool highQuality = true;
    bool preview = true;
    bool iconTransparency = true;
    // The next session starts with a new wallpaper (and the program).
    bool changeAtStartup = true;
};

// The screen and display a change composes for, as the system told them.
struct ChangeScreen {
    int width = 0;
    int height = 0;
    int displayBits = 32;
};

CompositionRequest RequestFor(const ChangeOptions& options, const ChangeScreen& screen);

// Tiled or centred, as the change shows its picture: in Auto mode as the
// composition chose, otherwise as the option says.
bool TiledAfter(const ChangeOptions& options, const Composition& composition);

// What a change made, for the window to show: the pictures (the primary's
// first), the screen they were composed for, the display mode, the
// preview (empty when none was drawn) and the labels' background.
struct ChangeResult {
    std::vector<std::string> pictures;
    int screenWidth = 0;
    int screenHeight = 0;
    bool tiled = false;
    Bitmap preview;
    ColorRef iconBackgroundColor = 0;
};

// The result of a change of `pictures` whose first (the primary's)
// composition is `first`, composed for a screen of `width` by `height`;
// its preview is moved into the result.
ChangeResult ResultOf(const ChangeOptions& options, std::vector<std::string> pictures, int width, int height,
                      Composition& first);

}  // namespace orvane
