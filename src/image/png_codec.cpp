#include "image/png_codec.h"

#include <vector>

#include "image/alpha_over_black.h"
#include "image/png_read_steps.h"
#include "base/zeroed_memory.h"

namespace orvane {
namespace {

// Reads every pass over the rows. Each row goes where `rowFor(y)` says,
// and `rowDone(y)` follows it once the last pass has written it.
template <typename RowFor, typename RowDone>
void ReadPasses(PngReader& reader, int passes, int height, RowFor rowFor, RowDone rowDone) {
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            if (!ReadPngRow(reader, rowFor(y))) reader.Fail();
            if (pass == passes - 1) rowDone(y);
        }
    }
}

}  // namespace

Bitmap DecodePng(std::span<const uint8_t> file) {
    PngReader reader(file);
    if (!ReadPngInfo(reader)) reader.Fail();
    CheckPngSize(reader);
    int passes = 1;
    if (!SetUpPngTransforms(reader, &passes)) reader.Fail();
    const int channels = DecodedPngChannels(reader);

    const int width = int(png_get_image_width(reader.png, reader.info));
    const int height = int(png_get_image_height(reader.png, reader.info));
    Bitmap bitmap(width, height, PixelFormat::Bits24);
    const size_t rowBytes = size_t(width) * size_t(channels);
    if (channels == 3) {
        ReadPasses(reader, passes, height, [&](int y) { return bitmap.Row(y); }, [](int) {});
    } else if (passes == 1) {
        std::vector<uint8_t> row(rowBytes);
        ReadPasses(reader, passes, height, [&](int) { return row.data(); },
                   [&](int y) { BgraRowOverBlack(row.data(), bitmap.Row(y), size_t(width)); });
    } else {
        // An interlaced picture's rows are filled over seven passes: they
        // are all kept with their alpha until the last one (touched only as
        // the passes reach them).
        ZeroedBytes whole(rowBytes * size_t(height));
        const auto rowOf = [&](int y) { return whole.data() + size_t(y) * rowBytes; };
        ReadPasses(reader, passes, height, rowOf,
                   [&](int y) { BgraRowOverBlack(rowOf(y), bitmap.Row(y), size_t(width)); });
    }
    if (!ReadPngEnd(reader)) reader.Fail();
    return bitmap;
}

}  // namespace orvane
