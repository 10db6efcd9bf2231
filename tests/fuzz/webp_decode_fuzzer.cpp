// Any bytes given to the WebP decoder either decode into a 24-bit bitmap of
// the size its header declares or raise Error.

#include <cstddef>
#include <cstdint>
#include <span>

#include <webp/decode.h>

#include "fuzz_limits.h"
#include "image/webp_codec.h"
#include "base/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    WebPBitstreamFeatures features;
    uint64_t declared = 0;
    if (WebPGetFeatures(data, size, &features) == VP8_STATUS_OK && features.width > 0 && features.height > 0)
        declared = uint64_t(features.width) * uint64_t(features.height);
    if (!fuzz::WorthDecoding(declared)) return -1;
    Bitmap bitmap;
    try {
        bitmap = DecodeWebp(std::span<const uint8_t>(data, size));
    } catch (const Error&) {
        return 0;
    }
    const bool asDeclared = uint64_t(bitmap.Width()) * uint64_t(bitmap.Height()) == declared;
    if (bitmap.Empty() || bitmap.Format() != PixelFormat::Bits24 || !asDeclared) __builtin_trap();
    ColorRef mixed = 0;
    for (int y = 0; y < bitmap.Height(); y += 1 + bitmap.Height() / 16)
        for (int x = 0; x < bitmap.Width(); x += 1 + bitmap.Width() / 16) mixed ^= bitmap.PixelColor(x, y);
    return int(mixed & 0);
}
