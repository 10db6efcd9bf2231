// Any bytes given to the BMP decoder either decode or raise Error; a decoded
// bitmap can be read pixel by pixel and converted.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_limits.h"
#include "image/bmp_codec.h"
#include "base/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    if (!fuzz::WorthDecoding(fuzz::DeclaredBmpPixels(data, size))) return -1;
    Bitmap bitmap;
    try {
        bitmap = DecodeBmp(std::span<const uint8_t>(data, size));
    } catch (const Error&) {
        return 0;
    }
    if (bitmap.Empty()) __builtin_trap();  // a decoded picture always has pixels
    ColorRef mixed = 0;
    for (int y = 0; y < bitmap.Height(); y += 1 + bitmap.Height() / 16)
        for (int x = 0; x < bitmap.Width(); x += 1 + bitmap.Width() / 16) mixed ^= bitmap.PixelColor(x, y);
    bitmap.ConvertTo(PixelFormat::Bits32);
    return int(mixed & 0);
}
