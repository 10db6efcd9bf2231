// Any bytes of an APP1 segment give one of the eight orientations, reading
// nothing outside the segment (the copy below is exactly as long as the
// input, so AddressSanitizer sees any read past it).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/exif_orientation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> segment(data, data + size);
    const auto orientation = int(orvane::ExifOrientation(segment));
    if (orientation < 1 || orientation > 8) __builtin_trap();
    return 0;
}
