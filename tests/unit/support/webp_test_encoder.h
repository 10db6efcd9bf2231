#pragma once

// Builds WebP files in memory with libwebp's own encoders, for tests. An
// encoder failure ends the test program.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <webp/encode.h>
#include <webp/mux.h>

namespace orvane::test {

// A picture of red, green, blue, alpha pixels, rows top first, packed.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    uint8_t* Pixel(int x, int y) { return rgba.data() + (size_t(y) * width + x) * 4; }
    const uint8_t* Pixel(int x, int y) const { return rgba.data() + (size_t(y) * width + x) * 4; }
    // The same pixels without alpha.
    std::vector<uint8_t> Rgb() const {
        std::vector<uint8_t> rgb;
        for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), rgba.begin() + long(i), rgba.begin() + long(i) + 3);
        return rgb;
    }
};

inline std::vector<uint8_t> TakeWebpOutput(uint8_t* output, size_t size) {
    if (size == 0) {
        std::fprintf(stderr, "libwebp could not encode a test picture\n");
        std::abort();
    }
    std::vector<uint8_t> file(output, output + size);
    WebPFree(output);
    return file;
}

enum class WebpKind { Lossy, Lossless };

// The picture without its alpha channel, lossy at `quality` or lossless.
inline std::vector<uint8_t> EncodeWebpRgb(const RgbaPicture& picture, WebpKind kind, float quality = 90) {
    const std::vector<uint8_t> rgb = picture.Rgb();
    uint8_t* output = nullptr;
    const size_t size =
        kind == WebpKind::Lossless
            ? WebPEncodeLosslessRGB(rgb.data(), picture.width, picture.height, picture.width * 3, &output)
            : WebPEncodeRGB(rgb.data(), picture.width, picture.height, picture.width * 3, quality, &output);
    return TakeWebpOutput(output, size);
}

// The picture with its alpha channel, which both kinds keep exactly.
inline std::vector<uint8_t> EncodeWebpRgba(const RgbaPicture& picture, WebpKind kind, float quality = 90) {
    uint8_t* output = nullptr;
    const int stride = picture.width * 4;
    const size_t size =
        kind == WebpKind::Lossless
            ? WebPEncodeLosslessRGBA(picture.rgba.data(), picture.width, picture.height, stride, &output)
            : WebPEncodeRGBA(picture.rgba.data(), picture.width, picture.height, stride, quality, &output);
    return TakeWebpOutput(output, size);
}

// An animation of the given frames, each as large as the canvas, 100 ms
// apart, losslessly encoded.
inline std::vector<uint8_t> EncodeWebpAnimation(const std::vector<RgbaPicture>& frames) {
    WebPAnimEncoderOptions options;
    WebPAnimEncoderOptionsInit(&options);
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(frames[0].width, frames[0].height, &options);
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    config.exact = 1;
    int timestamp = 0;
    for (const RgbaPicture& frame : frames) {
        WebPPicture picture;
        WebPPictureInit(&picture);
        picture.use_argb = 1;
        picture.width = frame.width;
        picture.height = frame.height;
        WebPPictureImportRGBA(&picture, frame.rgba.data(), frame.width * 4);
        if (!WebPAnimEncoderAdd(encoder, &picture, timestamp, &config)) std::abort();
        WebPPictureFree(&picture);
        timestamp += 100;
    }
    WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(encoder, &data)) std::abort();
    WebPAnimEncoderDelete(encoder);
    std::vector<uint8_t> file(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return file;
}

}  // namespace orvane::test
