#include "platform/codecs/png_codec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

#include "platform/codecs/alpha_over_black.h"
#include "platform/error.h"

namespace orvane {
namespace {

// libpng refuses a side over this before it reads further; the pixel count
// is checked against kMaxBitmapPixels once the header is read.
constexpr png_uint_32 kLongestSide = png_uint_32(std::min<uint64_t>(kMaxBitmapPixels, PNG_UINT_31_MAX));
// The most ancillary chunks libpng keeps, and the most memory one chunk may
// take: we keep none beyond tRNS, so these only bound a hostile file.
constexpr png_uint_32 kMostKeptChunks = 64;
constexpr png_alloc_size_t kLargestChunkBytes = png_alloc_size_t(1) << 23;

// The decoder. libpng reports a fatal error by calling our error function,
// which keeps the message and longjmps back to the setjmp of the current
// step. The steps (the functions below that call setjmp) hold no C++
// objects, so the jump skips no destructor.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const uint8_t> file;
    size_t offset = 0;
    char message[200] = {};

    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    [[noreturn]] void Fail() const { throw Error(std::string("PNG error: ") + message); }
};

[[noreturn]] void KeepMessageAndJump(png_structp png, png_const_charp message) {
    PngReader& reader = *static_cast<PngReader*>(png_get_error_ptr(png));
    std::snprintf(reader.message, sizeof reader.message, "%s", message);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
    PngReader& reader = *static_cast<PngReader*>(png_get_io_ptr(png));
    if (count > reader.file.size() - reader.offset) png_error(png, "the file ends early");
    std::memcpy(out, reader.file.data() + reader.offset, count);
    reader.offset += count;
}

// Reads the chunks up to the first image data. Only IHDR, PLTE and tRNS
// are taken: every other chunk, gamma and colour profiles included, is
// skipped unread.
bool ReadInfo(PngReader& reader) {
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_set_read_fn(reader.png, &reader, ReadFromMemory);
    png_set_user_limits(reader.png, kLongestSide, kLongestSide);
    png_set_chunk_cache_max(reader.png, kMostKeptChunks);
    png_set_chunk_malloc_max(reader.png, kLargestChunkBytes);
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(reader.png, reader.info);
    return true;
}

// Asks for 8-bit blue, green, red rows, with alpha when the picture has
// any transparency; sets the number of passes over the rows (7 for an
// interlaced picture, else 1).
bool SetUpTransforms(PngReader& reader, int* passes) {
    png_structp png = reader.png;
    png_infop info = reader.info;
    if (setjmp(png_jmpbuf(png))) return false;
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_bgr(png);
    *passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadRow(PngReader& reader, png_bytep row) {
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_read_row(reader.png, row, nullptr);
    return true;
}

// Reads the chunks after the image data, up to IEND.
bool ReadEnd(PngReader& reader) {
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_read_end(reader.png, nullptr);
    return true;
}

void CheckSize(png_uint_32 width, png_uint_32 height) {
    if (width == 0 || height == 0) throw Error("PNG error: the picture has no pixels");
    if (uint64_t(width) * height > kMaxBitmapPixels)
        throw Error("PNG error: a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels is too large");
}

// Reads every pass over the rows. Each row goes where `rowFor(y)` says,
// and `rowDone(y)` follows it once the last pass has written it.
template <typename RowFor, typename RowDone>
void ReadPasses(PngReader& reader, int passes, int height, RowFor rowFor, RowDone rowDone) {
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            if (!ReadRow(reader, rowFor(y))) reader.Fail();
            if (pass == passes - 1) rowDone(y);
        }
    }
}

}  // namespace

Bitmap DecodePng(std::span<const uint8_t> file) {
    PngReader reader;
    reader.file = file;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, KeepMessageAndJump, IgnoreWarning);
    if (reader.png) reader.info = png_create_info_struct(reader.png);
    if (!reader.info) throw Error("PNG error: out of memory");

    if (!ReadInfo(reader)) reader.Fail();
    const png_uint_32 width = png_get_image_width(reader.png, reader.info);
    const png_uint_32 height = png_get_image_height(reader.png, reader.info);
    CheckSize(width, height);
    int passes = 1;
    if (!SetUpTransforms(reader, &passes)) reader.Fail();
    const int channels = png_get_channels(reader.png, reader.info);
    const size_t rowBytes = png_get_rowbytes(reader.png, reader.info);
    if (png_get_bit_depth(reader.png, reader.info) != 8 || (channels != 3 && channels != 4) ||
        rowBytes != size_t(width) * size_t(channels))
        throw Error("PNG error: the decoder gave rows of an unexpected layout");

    Bitmap bitmap(int(width), int(height), PixelFormat::Bits24);
    const int rows = int(height);
    if (channels == 3) {
        ReadPasses(reader, passes, rows, [&](int y) { return bitmap.Row(y); }, [](int) {});
    } else if (passes == 1) {
        std::vector<uint8_t> row(rowBytes);
        ReadPasses(reader, passes, rows, [&](int) { return row.data(); },
                   [&](int y) { BgraRowOverBlack(row.data(), bitmap.Row(y), width); });
    } else {
        // An interlaced picture's rows are filled over seven passes: they
        // are all kept with their alpha until the last one.
        std::vector<uint8_t> whole(rowBytes * height);
        const auto rowOf = [&](int y) { return whole.data() + size_t(y) * rowBytes; };
        ReadPasses(reader, passes, rows, rowOf, [&](int y) { BgraRowOverBlack(rowOf(y), bitmap.Row(y), width); });
    }
    if (!ReadEnd(reader)) reader.Fail();
    return bitmap;
}

}  // namespace orvane
