#include "thumbnails/webp_thumbnail.h"

#include <string>

#include <webp/decode.h>

#include "base/error.h"
#include "base/zeroed_memory.h"
#include "image/alpha_over_black.h"
#include "image/picture_size.h"
#include "image/webp_codec.h"
#include "thumbnails/bitmap_reduction.h"
#include "thumbnails/thumbnail_size.h"

namespace orvane {
namespace {

[[noreturn]] void Fail(const std::string& message) { throw Error("WebP error: " + message); }

void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0) Fail("the picture has no pixels");
    const std::string problem = PictureSizeProblem(uint64_t(width), uint64_t(height));
    if (!problem.empty()) Fail(problem);
}

// The still picture scaled by the decoder into `pixels`, in `mode`.
void DecodeScaled(std::span<const uint8_t> file, ThumbnailSize size, WEBP_CSP_MODE mode, uint8_t* pixels,
                  size_t stride) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) Fail("the decoder library does not match its headers");
    config.options.use_threads = 0;
    config.options.use_scaling = 1;
    config.options.scaled_width = size.width;
    config.options.scaled_height = size.height;
    config.output.colorspace = mode;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels;
    config.output.u.RGBA.stride = int(stride);
    config.output.u.RGBA.size = stride * size_t(size.height);
    const VP8StatusCode status = WebPDecode(file.data(), file.size(), &config);
    WebPFreeDecBuffer(&config.output);  // frees nothing of ours: the memory is external
    if (status == VP8_STATUS_NOT_ENOUGH_DATA) Fail("the file ends early");
    if (status != VP8_STATUS_OK) Fail("the file is not a WebP picture or is damaged");
}

}  // namespace

Thumbnail WebpThumbnail(std::span<const uint8_t> file, int side) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(file.data(), file.size(), &features) != VP8_STATUS_OK)
        Fail("the file is not a WebP picture or is damaged");
    CheckSize(features.width, features.height);
    if (features.has_animation) return ReducedBitmap(DecodeWebp(file), Orientation::AsStored, side);
    const ThumbnailSize size = ThumbnailSizeFor(features.width, features.height, side);
    Thumbnail thumbnail{Bitmap(size.width, size.height, PixelFormat::Bits24), features.width, features.height};
    Bitmap& bitmap = thumbnail.bitmap;
    if (features.has_alpha) {
        const size_t stride = size_t(size.width) * 4;
        ZeroedBytes bgra(stride * size_t(size.height));
        DecodeScaled(file, size, MODE_BGRA, bgra.data(), stride);
        for (int y = 0; y < size.height; ++y)
            BgraRowOverBlack(bgra.data() + size_t(y) * stride, bitmap.Row(y), size_t(size.width));
    } else {
        DecodeScaled(file, size, MODE_BGR, bitmap.Row(0), bitmap.Stride());
    }
    return thumbnail;
}

}  // namespace orvane
