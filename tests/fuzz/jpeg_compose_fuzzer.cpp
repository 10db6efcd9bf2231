// A JPEG composed while it is decoded, on a small screen with options taken
// from the input's first bytes, either fails as the whole-picture path does
// or gives its exact composition.

#include <cstddef>
#include <cstdint>
#include <span>

#include "compose/composition.h"
#include "compose/streaming_composition.h"
#include "fuzz_limits.h"
#include "platform/error.h"
#include "platform/codecs/jpeg_codec.h"

namespace {

using namespace orvane;

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// Three bytes of settings: screen width and height (1 to 128 pixels each),
// then the option bits.
CompositionRequest RequestFrom(const uint8_t* settings) {
    CompositionRequest request;
    request.screenWidth = 1 + settings[0] % 128;
    request.screenHeight = 1 + settings[1] % 128;
    const uint8_t bits = settings[2];
    request.size = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
    request.autoMode = (bits & 8) != 0;
    request.mode = (bits & 16) != 0 ? DisplayMode::Tiled : DisplayMode::Centered;
    request.drawPreview = (bits & 32) != 0;
    static constexpr int kDepths[] = {32, 24, 16, 15};
    request.displayBits = kDepths[(bits >> 6) & 3];
    request.highQuality = true;
    return request;
}

bool SameComposition(const Composition& a, const Composition& b) {
    return a.wallpaper == b.wallpaper && a.preview == b.preview && a.previewWidth == b.previewWidth &&
           a.previewHeight == b.previewHeight && a.mode == b.mode && a.iconBackgroundColor == b.iconBackgroundColor &&
           a.iconTextColor == b.iconTextColor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return -1;
    const CompositionRequest request = RequestFrom(data);
    const std::span<const uint8_t> file(data + 3, size - 3);
    // Tiled or unfitted pictures keep their own size: keep them small.
    const uint64_t pixels = fuzz::DeclaredJpegPixels(file.data(), file.size());
    if (pixels > fuzz::kLargestFuzzedPixels / 4 && pixels <= kMaxBitmapPixels) return -1;

    Composition whole;
    bool composed = true;
    try {
        whole = ComposeWallpaper(DecodeJpeg(file), request);
    } catch (const Error&) {
        composed = false;
    }
    for (int threads : {1, 2}) {
        try {
            const Composition streamed = ComposeJpegWallpaper(file, request, threads);
            Require(composed && SameComposition(streamed, whole));
        } catch (const Error&) {
            Require(!composed);
        }
    }
    return 0;
}
