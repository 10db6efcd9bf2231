#include "image/exif_orientation.h"

#include <algorithm>
#include <optional>

namespace orvane {
namespace {

constexpr uint8_t kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;
constexpr size_t kEntryBytes = 12;

// The TIFF structure after the Exif header, read in its own byte order.
class TiffReader {
public:
    explicit TiffReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ReadByteOrder() {
        if (bytes_.size() < 8) return false;
        if (bytes_[0] == 'I' && bytes_[1] == 'I')
            bigEndian_ = false;
        else if (bytes_[0] == 'M' && bytes_[1] == 'M')
            bigEndian_ = true;
        else
            return false;
        return Read16(2) == 42;
    }

    std::optional<uint16_t> Read16(size_t at) const {
        if (at > bytes_.size() || bytes_.size() - at < 2) return std::nullopt;
        const unsigned a = bytes_[at], b = bytes_[at + 1];
        return uint16_t(bigEndian_ ? a << 8 | b : b << 8 | a);
    }

    std::optional<uint32_t> Read32(size_t at) const {
        const auto high = Read16(bigEndian_ ? at : at + 2);
        const auto low = Read16(bigEndian_ ? at + 2 : at);
        if (!high || !low) return std::nullopt;
        return uint32_t(*high) << 16 | *low;
    }

private:
    std::span<const uint8_t> bytes_;
    bool bigEndian_ = false;
};

std::optional<uint16_t> OrientationValue(const TiffReader& tiff) {
    const auto directory = tiff.Read32(4);
    if (!directory) return std::nullopt;
    const auto entries = tiff.Read16(*directory);
    if (!entries) return std::nullopt;
    for (size_t i = 0; i < *entries; ++i) {
        const size_t entry = size_t(*directory) + 2 + i * kEntryBytes;
        const auto tag = tiff.Read16(entry);
        if (!tag) return std::nullopt;
        if (*tag != kOrientationTag) continue;
        if (tiff.Read16(entry + 2) != kShortType || tiff.Read32(entry + 4) != 1u) return std::nullopt;
        return tiff.Read16(entry + 8);
    }
    return std::nullopt;
}

}  // namespace

bool IsExifSegment(std::span<const uint8_t> segment) {
    return segment.size() >= sizeof kExifHeader &&
           std::equal(std::begin(kExifHeader), std::end(kExifHeader), segment.begin());
}

Orientation ExifOrientation(std::span<const uint8_t> segment) {
    if (!IsExifSegment(segment)) return Orientation::AsStored;
    TiffReader tiff(segment.subspan(sizeof kExifHeader));
    if (!tiff.ReadByteOrder()) return Orientation::AsStored;
    const auto value = OrientationValue(tiff);
    if (!value || *value < 1 || *value > 8) return Orientation::AsStored;
    return Orientation(*value);
}

}  // namespace orvane
