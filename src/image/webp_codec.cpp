#include "image/webp_codec.h"

#include <memory>
#include <string>
#include <vector>

#include <webp/decode.h>
#include <webp/demux.h>

#include "image/alpha_over_black.h"
#include "image/webp/webp_status.h"
#include "base/error.h"
#include "base/zeroed_memory.h"

namespace orvane {
namespace {

// Decodes a still picture into `pixels`, rows `stride` bytes apart, in the
// given mode (MODE_BGR or MODE_BGRA).
void DecodeStill(std::span<const uint8_t> file, WEBP_CSP_MODE mode, uint8_t* pixels, size_t stride, size_t size) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) FailWebp("the decoder library does not match its headers");
    config.options.use_threads = 0;
    config.output.colorspace = mode;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels;
    config.output.u.RGBA.stride = int(stride);
    config.output.u.RGBA.size = size;
    const VP8StatusCode status = WebPDecode(file.data(), file.size(), &config);
    WebPFreeDecBuffer(&config.output);  // frees nothing of ours: the memory is external
    if (status != VP8_STATUS_OK) FailWebpStatus(status);
}

struct AnimationDecoderDelete {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// The first frame of an animation as blue, green, red, alpha: the frame
// drawn on a transparent canvas of the picture's size, as the animation
// shows it first.
void DecodeFirstFrame(std::span<const uint8_t> file, int width, int height, Bitmap& bitmap) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) FailWebp("the decoder library does not match its headers");
    options.color_mode = MODE_BGRA;
    options.use_threads = 0;
    const WebPData data{file.data(), file.size()};
    std::unique_ptr<WebPAnimDecoder, AnimationDecoderDelete> decoder(WebPAnimDecoderNew(&data, &options));
    if (!decoder) FailWebp("the animation is damaged");
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info)) FailWebp("the animation is damaged");
    if (info.canvas_width != uint32_t(width) || info.canvas_height != uint32_t(height))
        FailWebp("the animation's canvas does not have the picture's size");
    uint8_t* canvas = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderHasMoreFrames(decoder.get()) || !WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp))
        FailWebp("the animation's first frame is damaged");
    for (int y = 0; y < height; ++y)
        BgraRowOverBlack(canvas + size_t(y) * size_t(width) * 4, bitmap.Row(y), size_t(width));
}

}  // namespace

Bitmap DecodeWebp(std::span<const uint8_t> file) {
    WebPBitstreamFeatures features;
    const VP8StatusCode status = WebPGetFeatures(file.data(), file.size(), &features);
    if (status != VP8_STATUS_OK) FailWebpStatus(status);
    CheckWebpSize(features.width, features.height);
    Bitmap bitmap(features.width, features.height, PixelFormat::Bits24);
    const size_t width = size_t(features.width);
    if (features.has_animation) {
        DecodeFirstFrame(file, features.width, features.height, bitmap);
    } else if (features.has_alpha) {
        ZeroedBytes bgra(width * 4 * size_t(features.height));
        DecodeStill(file, MODE_BGRA, bgra.data(), width * 4, bgra.size());
        for (int y = 0; y < features.height; ++y)
            BgraRowOverBlack(bgra.data() + size_t(y) * width * 4, bitmap.Row(y), width);
    } else {
        // Straight into the bitmap, whose rows are padded as a DIB's.
        DecodeStill(file, MODE_BGR, bitmap.Row(0), bitmap.Stride(), bitmap.Stride() * size_t(features.height));
    }
    return bitmap;
}

}  // namespace orvane
