#include "win32/ui/overlap_regions.h"

#include <map>

#include "win32/base/handles.h"

namespace orvane {
namespace {

bool Windowed(const Control& control) {
    switch (control.Kind()) {
    case ControlKind::Label:
    case ControlKind::PaintBox:
    case ControlKind::Picture: return false;
    default: return true;
    }
}

bool Shown(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// The window's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Whether the window already has this region (or none, for null): setting
// it again would redraw the window for nothing.
bool SameRegion(HWND window, HRGN region) {
    DeleteObjectPtr<HRGN> current(CreateRectRgn(0, 0, 0, 0));
    const bool hasRegion = current && GetWindowRgn(window, current.get()) != ERROR;
    if (!region || !hasRegion) return !region && !hasRegion;
    return EqualRgn(region, current.get()) != FALSE;
}

}  // namespace

void UncoverOverlaidSiblings(const std::vector<std::unique_ptr<ControlWindow>>& windows, const Form& form) {
    std::map<const Control*, size_t> windowOrder;
    for (size_t i = 0; i < form.Controls().size(); ++i) windowOrder[form.Controls()[i].get()] = i;

    for (size_t upper = 0; upper < windows.size(); ++upper) {
        const ControlWindow& top = *windows[upper];
        if (!Windowed(top.Subject())) continue;
        const RECT topPlace = PlaceOf(top.Handle());
        DeleteObjectPtr<HRGN> region;
        for (size_t lower = upper + 1; lower < windows.size(); ++lower) {
            const ControlWindow& below = *windows[lower];
            if (!Windowed(below.Subject()) || below.Subject().Parent() != top.Subject().Parent()) continue;
            if (windowOrder[&below.Subject()] < windowOrder[&top.Subject()] || !Shown(below.Handle())) continue;
            RECT overlap{};
            const RECT belowPlace = PlaceOf(below.Handle());
            if (!IntersectRect(&overlap, &topPlace, &belowPlace)) continue;
            if (!region)
                region.reset(CreateRectRgn(0, 0, topPlace.right - topPlace.left, topPlace.bottom - topPlace.top));
            DeleteObjectPtr<HRGN> hole(CreateRectRgn(overlap.left - topPlace.left, overlap.top - topPlace.top,
                                                     overlap.right - topPlace.left, overlap.bottom - topPlace.top));
            if (region && hole) CombineRgn(region.get(), region.get(), hole.get(), RGN_DIFF);
        }
        if (SameRegion(top.Handle(), region.get())) continue;
        // The window owns the region it is given.
        SetWindowRgn(top.Handle(), region.release(), TRUE);
    }
}

}  // namespace orvane
