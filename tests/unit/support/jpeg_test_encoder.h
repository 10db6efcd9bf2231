#pragma once

// Builds JPEG files in memory with libjpeg's own compressor, for tests.
// Any libjpeg error ends the test program with libjpeg's message.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace orvane::test {

// The samples of a picture: rows top first, packed, each pixel holding the
// components of `colorSpace` (JCS_RGB, JCS_GRAYSCALE or JCS_CMYK) in order.
struct JpegPicture {
    int width = 0;
    int height = 0;
    J_COLOR_SPACE colorSpace = JCS_RGB;
    std::vector<uint8_t> samples;

    int Components() const { return colorSpace == JCS_GRAYSCALE ? 1 : colorSpace == JCS_CMYK ? 4 : 3; }
    uint8_t* Pixel(int x, int y) { return samples.data() + (size_t(y) * width + x) * Components(); }
};

inline JpegPicture BlankPicture(int width, int height, J_COLOR_SPACE colorSpace) {
    JpegPicture picture{width, height, colorSpace, {}};
    picture.samples.assign(size_t(width) * height * picture.Components(), 0);
    return picture;
}

struct JpegSettings {
    int quality = 100;
    // Halves the resolution of every component but the first both ways
    // (4:2:0); otherwise all components keep full resolution.
    bool subsample = false;
    bool progressive = false;
    // The colour space kept in the file; unset means libjpeg's default for
    // the picture's (YCbCr for RGB, CMYK for CMYK).
    std::optional<J_COLOR_SPACE> stored = std::nullopt;
    // Overrides whether an Adobe marker is written (libjpeg writes one for
    // CMYK, YCCK and RGB files).
    std::optional<bool> adobeMarker = std::nullopt;
    // Sampling factors (h, v) of each component, overriding `subsample`.
    std::vector<std::pair<int, int>> sampling = {};
    // The scans of a progressive file, in place of libjpeg's usual ones.
    std::vector<jpeg_scan_info> scans = {};
    // A restart marker every so many rows of MCUs; 0 for none.
    int restartRows = 0;
    bool arithmetic = false;
};

inline std::vector<uint8_t> EncodeJpeg(const JpegPicture& picture, const JpegSettings& settings = {}) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = JDIMENSION(picture.width);
    info.image_height = JDIMENSION(picture.height);
    info.input_components = picture.Components();
    info.in_color_space = picture.colorSpace;
    jpeg_set_defaults(&info);
    if (settings.stored) jpeg_set_colorspace(&info, *settings.stored);
    jpeg_set_quality(&info, settings.quality, TRUE);
    for (int i = 0; i < info.num_components; ++i) {
        const int factor = settings.subsample && i == 0 ? 2 : 1;
        info.comp_info[i].h_samp_factor = factor;
        info.comp_info[i].v_samp_factor = factor;
    }
    for (size_t i = 0; i < settings.sampling.size(); ++i) {
        info.comp_info[i].h_samp_factor = settings.sampling[i].first;
        info.comp_info[i].v_samp_factor = settings.sampling[i].second;
    }
    if (settings.progressive) jpeg_simple_progression(&info);
    if (!settings.scans.empty()) {
        info.scan_info = settings.scans.data();
        info.num_scans = int(settings.scans.size());
    }
    info.restart_in_rows = settings.restartRows;
    if (settings.arithmetic) info.arith_code = TRUE;
    if (settings.adobeMarker) info.write_Adobe_marker = *settings.adobeMarker ? TRUE : FALSE;

    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = size_t(picture.width) * picture.Components();
    while (info.next_scanline < info.image_height) {
        // libjpeg does not write through the row pointer.
        JSAMPROW row = const_cast<uint8_t*>(picture.samples.data() + info.next_scanline * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    std::vector<uint8_t> file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

}  // namespace orvane::test
