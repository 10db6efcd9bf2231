#include "screen_shape/picture_dimensions.h"

#include <array>
#include <cstring>

#include "base/error.h"
#include "base/file_stream.h"
#include "image/jpeg/jpeg_scanline_reader.h"
#include "image/picture.h"
#include "image/upright_picture.h"
#include "image/webp/webp_row_reader.h"

namespace orvane {
namespace {

uint32_t BigEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}
uint32_t LittleEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[3]) << 24 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[1]) << 8 | bytes[0];
}
uint16_t LittleEndian16(const uint8_t* bytes) { return uint16_t(bytes[1] << 8 | bytes[0]); }

template <size_t N>
bool ReadStart(const std::string& path, std::array<uint8_t, N>& bytes) {
    FileStream file = FileStream::OpenForReading(path);
    return file.ReadAt(0, bytes.data(), N) == N;
}

// The signature, then IHDR's width and height.
std::optional<Dimensions> PngDimensions(const std::string& path) {
    std::array<uint8_t, 24> bytes{};
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!ReadStart(path, bytes) || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return Dimensions{BigEndian32(&bytes[16]), BigEndian32(&bytes[20])};
}

// BITMAPCOREHEADER's 16-bit sides, or BITMAPINFOHEADER's 32-bit ones (a
// negative height for rows stored top down).
std::optional<Dimensions> BmpDimensions(const std::string& path) {
    std::array<uint8_t, 26> bytes{};
    if (!ReadStart(path, bytes) || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const uint32_t headerSize = LittleEndian32(&bytes[14]);
    if (headerSize == 12) return Dimensions{LittleEndian16(&bytes[18]), LittleEndian16(&bytes[20])};
    const auto width = int32_t(LittleEndian32(&bytes[18]));
    const auto height = int32_t(LittleEndian32(&bytes[22]));
    if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
    return Dimensions{uint32_t(width), uint32_t(height < 0 ? -height : height)};
}

template <typename Reader>
std::optional<Dimensions> HeaderDimensions(Reader reader) {
    reader.ReadHeader();
    return UprightDimensions({uint32_t(reader.Width()), uint32_t(reader.Height())}, reader.StoredOrientation());
}

}  // namespace

Dimensions UprightDimensions(Dimensions stored, Orientation orientation) {
    return SwapsSides(orientation) ? Dimensions{stored.height, stored.width} : stored;
}

std::optional<Dimensions> ReadPictureDimensions(const std::string& path) {
    try {
        switch (PictureKindOf(path)) {
            case PictureKind::Png: return PngDimensions(path);
            case PictureKind::Bmp: return BmpDimensions(path);
            case PictureKind::Jpeg: return HeaderDimensions(JpegScanlineReader::FromFile(path));
            case PictureKind::Webp: return HeaderDimensions(WebpRowReader::FromFile(path));
            case PictureKind::None: break;
        }
    } catch (const Error&) {
        // A damaged header: the picture's size stays unknown.
    }
    return std::nullopt;
}

}  // namespace orvane
