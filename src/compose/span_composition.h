#pragma once

#include <string>
#include <vector>

#include "compose/composition.h"
#include "compose/monitor_layout.h"

namespace orvane {

// One monitor of a span wallpaper and the composition of its picture for
// its size (the wallpaper bitmap dropped once written; a preview, when
// asked, for the first monitor only).
struct SpanMonitor {
    Monitor area;
    Composition composition;
};

struct SpanComposition {
    Monitor box;   // the virtual screen the file covers
    int bits = 0;  // bits per pixel of the file
    std::vector<SpanMonitor> monitors;
};

// Writes at `bmpPath` the wallpaper that spans every monitor: a BMP of the
// monitors' bounding box in which each monitor shows its picture composed
// as ComposePictureFile composes it for a screen of that monitor's size,
// laid as the desktop lays one wallpaper on one monitor, and everything
// outside the monitors is black. A centred wallpaper's left edge lies
// floor((monitor width - wallpaper width) / 2) pixels right of the
// monitor's (its top edge likewise), so a larger one is cropped, with the
// odd pixel on the left or top; tiles start at the monitor's top-left
// corner. `picturePaths` holds one picture for every monitor or one for
// each, in the monitors' order.
//
// The span is made and written a batch of rows at a time; each monitor's
// own wallpaper is held whole meanwhile. The file is in the wallpapers'
// pixel format when they share one that is not a palette format, in 24
// bits otherwise. It is replaced only when everything succeeded. Errors
// are those of CheckMonitorLayout and ComposePictureFile, and Error for a
// count of pictures that fits neither rule.
SpanComposition ComposeSpanToBmp(const std::vector<std::string>& picturePaths, const std::vector<Monitor>& monitors,
                                 const CompositionRequest& request, const std::string& bmpPath);

// Writes each monitor's own wallpaper at `bmpPaths` (one for each
// monitor, in their order): a BMP of exactly the monitor's size, the span
// of that monitor alone, so that the desktop shows it unscaled in any
// position. A wallpaper that fills its monitor is written as it is decoded;
// no file is put in place before every picture is composed, so a picture
// that cannot be read leaves every file as it was. Returns each
// monitor's composition (its wallpaper bitmap dropped). Errors as for
// ComposeSpanToBmp.
std::vector<Composition> ComposeMonitorFilesToBmp(const std::vector<std::string>& picturePaths,
                                                  const std::vector<Monitor>& monitors,
                                                  const CompositionRequest& request,
                                                  const std::vector<std::string>& bmpPaths);

// Raises Error unless `pictures` pictures can be shown on `monitors`
// monitors: one for all of them, or one each.
void CheckPictureCount(size_t pictures, size_t monitors);

}  // namespace orvane
