#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "ui/image_list.h"
#include "win32/base/handles.h"

namespace orvane {

// The small icons of the notification area, loaded once per resource number
// and size from the program's own module, at the size the task bar draws
// them (so that the shell never scales a picture made for another size). A
// missing resource gives a drawn stand-in, so that the tray never shows an
// empty place. Use it on the user-interface thread only; the handles it
// gives stay valid while it lives, across size changes too (an animation may
// still show them).
class TrayIconImages {
public:
    TrayIconImages();
    // Takes the task bar's current icon size; true when it changed, the
    // icons then being loaded anew at the new size.
    bool FollowTaskbarSize();
    HICON Icon(int resourceId);
    // The icons of the list in order; the stand-in alone for no list or an
    // empty one.
    std::vector<HICON> Frames(const ImageList* images);

private:
    HICON StandIn();

    SIZE size_;
    std::map<int, DestroyIconPtr> loaded_;  // a null handle: no such resource
    DestroyIconPtr standIn_;
    std::vector<DestroyIconPtr> retired_;  // icons of earlier sizes
};

}  // namespace orvane
