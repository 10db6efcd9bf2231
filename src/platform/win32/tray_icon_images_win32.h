#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/ui/image_list.h"

namespace orvane {

struct DestroyIconCall {
    void operator()(HICON icon) const {
        if (icon) DestroyIcon(icon);
    }
};
using DestroyIconPtr = std::unique_ptr<std::remove_pointer_t<HICON>, DestroyIconCall>;

// The small icons of the notification area, loaded once per resource number
// from the program's own module and kept until the end. A missing resource
// gives a drawn stand-in, so that the tray never shows an empty place.
// Use it on the user-interface thread only; the handles it gives stay valid
// while it lives.
class TrayIconImages {
public:
    HICON Icon(int resourceId);
    // The icons of the list in order; the stand-in alone for no list or an
    // empty one.
    std::vector<HICON> Frames(const ImageList* images);

private:
    HICON StandIn();

    std::map<int, DestroyIconPtr> loaded_;  // a null handle: no such resource
    DestroyIconPtr standIn_;
};

}  // namespace orvane
