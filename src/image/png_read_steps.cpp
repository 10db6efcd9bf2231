#include "image/png_read_steps.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "image/bitmap.h"
#include "image/picture_size.h"
#include "base/error.h"

namespace orvane {
namespace {

// libpng refuses a side over this before it reads further; the size rule
// of the pictures taken is checked once the header is read, before anything
// is allocated for the picture, with a message that says what is wrong.
constexpr png_uint_32 kLongestSide = png_uint_32(std::min<uint64_t>(kMaxBitmapPixels, PNG_UINT_31_MAX));
// The most ancillary chunks libpng keeps, and the most memory one chunk may
// take: we keep none beyond tRNS, so these only bound a hostile file.
constexpr png_uint_32 kMostKeptChunks = 64;
constexpr png_alloc_size_t kLargestChunkBytes = png_alloc_size_t(1) << 23;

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

}  // namespace

PngReader::PngReader(std::span<const uint8_t> bytes) : file(bytes) {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, KeepMessageAndJump, IgnoreWarning);
    if (png) info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw Error("PNG error: out of memory");
    }
}

PngReader::~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }

void PngReader::Fail() const { throw Error(std::string("PNG error: ") + message); }

bool ReadPngInfo(PngReader& reader) {
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_set_read_fn(reader.png, &reader, ReadFromMemory);
    png_set_user_limits(reader.png, kLongestSide, kLongestSide);
    png_set_chunk_cache_max(reader.png, kMostKeptChunks);
    png_set_chunk_malloc_max(reader.png, kLargestChunkBytes);
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(reader.png, reader.info);
    return true;
}

void CheckPngSize(const PngReader& reader) {
    const png_uint_32 width = png_get_image_width(reader.png, reader.info);
    const png_uint_32 height = png_get_image_height(reader.png, reader.info);
    const std::string problem = PictureSizeProblem(width, height);
    if (!problem.empty()) throw Error("PNG error: " + problem);
}

bool SetUpPngTransforms(PngReader& reader, int* passes) {
    png_structp png = reader.png;
    png_infop info = reader.info;
    if (setjmp(png_jmpbuf(png))) return false;
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    // Rounded to the nearest 8-bit value, where png_set_strip_16 would cut.
    if (bitDepth == 16) png_set_scale_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_bgr(png);
    *passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

int DecodedPngChannels(const PngReader& reader) {
    const int channels = png_get_channels(reader.png, reader.info);
    const size_t width = png_get_image_width(reader.png, reader.info);
    if (png_get_bit_depth(reader.png, reader.info) != 8 || (channels != 3 && channels != 4) ||
        png_get_rowbytes(reader.png, reader.info) != width * size_t(channels))
        throw Error("PNG error: the decoder gave rows of an unexpected layout");
    return channels;
}

bool ReadPngRow(PngReader& reader, png_bytep row) {
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_read_row(reader.png, row, nullptr);
    return true;
}

bool ReadPngEnd(PngReader& reader) {
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_read_end(reader.png, nullptr);
    return true;
}

}  // namespace orvane
