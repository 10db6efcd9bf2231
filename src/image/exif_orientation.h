#pragma once

#include <cstdint>
#include <span>

namespace orvane {

// How a camera or phone says the stored pixels must be turned to be seen
// upright (the Exif orientation tag): 1 as stored, 2 mirrored left to
// right, 3 turned half a turn, 4 mirrored top to bottom, 5 mirrored along
// the main diagonal, 6 turned a quarter clockwise, 7 mirrored along the
// other diagonal, 8 turned a quarter anticlockwise.
enum class Orientation : uint8_t {
    AsStored = 1,
    MirroredLeftRight = 2,
    HalfTurn = 3,
    MirroredTopBottom = 4,
    Transposed = 5,
    QuarterClockwise = 6,
    Transversed = 7,
    QuarterAnticlockwise = 8,
};

// Whether an APP1 segment's content is Exif data (XMP, say, is not).
bool IsExifSegment(std::span<const uint8_t> segment);

// The orientation an APP1 segment's content gives ("Exif\0\0" then a TIFF
// structure whose first directory holds the tag). Any other segment, and a
// missing, malformed or out-of-range tag, mean AsStored. Reads nothing
// outside `segment`.
Orientation ExifOrientation(std::span<const uint8_t> segment);

}  // namespace orvane
