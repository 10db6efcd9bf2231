// A BMP that decodes is written back and read again: the same size, format,
// masks and pixels, and the colour table padded to its full length. Writing
// the second bitmap gives the same file as writing the first.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_limits.h"
#include "image/bmp_codec.h"
#include "base/error.h"

namespace {

using namespace orvane;

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// The colour table as written: every entry the depth can index, missing
// ones black, the reserved byte zero.
std::vector<PaletteEntry> FullPalette(const Bitmap& bitmap) {
    if (bitmap.BitsPerPixel() > 8) return {};
    std::vector<PaletteEntry> palette(size_t(1) << bitmap.BitsPerPixel());
    for (size_t i = 0; i < bitmap.Palette().size(); ++i) {
        palette[i] = bitmap.Palette()[i];
        palette[i].reserved = 0;
    }
    return palette;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::WorthDecoding(fuzz::DeclaredBmpPixels(data, size))) return -1;
    Bitmap first;
    try {
        first = DecodeBmp(std::span<const uint8_t>(data, size));
    } catch (const Error&) {
        return 0;
    }
    const std::vector<uint8_t> file = EncodeBmp(first);
    const Bitmap second = DecodeBmp(file);
    Require(second.Width() == first.Width() && second.Height() == first.Height());
    Require(second.Format() == first.Format() && second.BitsPerPixel() == first.BitsPerPixel());
    Require(second.Masks() == first.Masks());
    const std::span<const uint8_t> pixels = second.Pixels();
    Require(std::equal(pixels.begin(), pixels.end(), first.Pixels().begin(), first.Pixels().end()));
    Require(second.Palette() == FullPalette(first));
    Require(EncodeBmp(second) == file);
    return 0;
}
