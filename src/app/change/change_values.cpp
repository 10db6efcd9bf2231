#include "app/change/change_values.h"

namespace orvane {

CompositionRequest RequestFor(const ChangeOptions& options, const ChangeScreen& screen) {
    CompositionRequest request;
    request.screenWidth = screen.width;
    request.screenHeight = screen.height;
    request.size = {options.shrink, options.enlarge, options.noBorders};
    request.autoMode = options.autoMode;
    request.mode = options.tiled ? DisplayMode::Tiled : DisplayMode::Centered;
    request.highQuality = options.highQuality;
    request.drawPreview = options.preview;
    request.displayBits = screen.displayBits;
    return request;
}

bool TiledAfter(const ChangeOptions& options, const Composition& composition) {
    return options.autoMode ? composition.mode == DisplayMode::Tiled : options.tiled;
}

ChangeResult ResultOf(const ChangeOptions& options, std::vector<std::string> pictures, int width, int height,
                      Composition& first) {
    ChangeResult result;
    result.pictures = std::move(pictures);
    result.screenWidth = width;
    result.screenHeight = height;
    result.tiled = TiledAfter(options, first);
    result.preview = std::move(first.preview);
    result.iconBackgroundColor = first.iconBackgroundColor;
    return result;
}

}  // namespace orvane
