#include "thumbnails/thumbnail_entry.h"

#include <cstring>

#include "base/error.h"
#include "image/jpeg/jpeg_codec.h"
#include "thumbnails/thumbnail_jpeg.h"

namespace orvane {
namespace {

constexpr uint8_t kMark[4] = {'O', 'V', 'T', 'H'};
constexpr uint32_t kVersion = 1;

uint64_t Fnv1a(std::span<const uint8_t> bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

class Writer {
public:
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    }
    void Number(uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
    }
    std::vector<uint8_t> out;
};

// Reads little-endian numbers; past the end it reads nothing and marks
// the entry short.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint64_t Number(int bytes) {
        uint64_t value = 0;
        if (!Take(size_t(bytes))) return 0;
        for (int i = 0; i < bytes; ++i) value |= uint64_t(bytes_[at_ - size_t(bytes) + size_t(i)]) << (8 * i);
        return value;
    }
    std::span<const uint8_t> Bytes(uint64_t count) {
        if (count > bytes_.size()) short_ = true;
        if (short_ || !Take(size_t(count))) return {};
        return bytes_.subspan(at_ - size_t(count), size_t(count));
    }
    bool Short() const { return short_; }
    size_t At() const { return at_; }

private:
    bool Take(size_t count) {
        if (short_ || count > bytes_.size() - at_) return !(short_ = true);
        at_ += count;
        return true;
    }
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool short_ = false;
};

bool SideTaken(uint64_t side, uint64_t most) { return side >= 1 && side <= most; }

std::optional<Thumbnail> DecodedThumbnail(std::span<const uint8_t> jpeg, int width, int height) {
    try {
        Bitmap bitmap = DecodeJpeg(jpeg);
        if (bitmap.Width() != width || bitmap.Height() != height || bitmap.Format() != PixelFormat::Bits24)
            return std::nullopt;
        return Thumbnail{std::move(bitmap)};
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace

std::vector<uint8_t> EncodeThumbnailEntry(const ThumbnailKey& key, const Thumbnail& thumbnail) {
    const Bitmap& bitmap = thumbnail.bitmap;
    if (bitmap.Width() > kMostThumbnailSide || bitmap.Height() > kMostThumbnailSide)
        throw Error("a thumbnail of " + std::to_string(bitmap.Width()) + " x " + std::to_string(bitmap.Height()) +
                    " pixels is too large to be kept");
    const std::vector<uint8_t> jpeg = EncodeThumbnailJpeg(bitmap);
    Writer writer;
    writer.Bytes(kMark, sizeof kMark);
    writer.Number(kVersion, 4);
    writer.Number(key.path.size(), 4);
    writer.Bytes(key.path.data(), key.path.size());
    writer.Number(key.size, 8);
    writer.Number(uint64_t(key.modified), 8);
    writer.Number(uint32_t(thumbnail.pictureWidth), 4);
    writer.Number(uint32_t(thumbnail.pictureHeight), 4);
    writer.Number(uint32_t(bitmap.Width()), 4);
    writer.Number(uint32_t(bitmap.Height()), 4);
    writer.Number(jpeg.size(), 4);
    writer.Bytes(jpeg.data(), jpeg.size());
    writer.Number(Fnv1a(writer.out), 8);
    return std::move(writer.out);
}

DecodedEntry DecodeThumbnailEntry(std::span<const uint8_t> entry, const ThumbnailKey& key) {
    Reader reader(entry);
    const std::span<const uint8_t> mark = reader.Bytes(sizeof kMark);
    const bool marked = !reader.Short() && std::memcmp(mark.data(), kMark, sizeof kMark) == 0;
    if (!marked || reader.Number(4) != kVersion) return {};
    const std::span<const uint8_t> path = reader.Bytes(reader.Number(4));
    ThumbnailKey stored;
    stored.path.assign(path.begin(), path.end());
    stored.size = reader.Number(8);
    stored.modified = int64_t(reader.Number(8));
    const uint64_t pictureWidth = reader.Number(4);
    const uint64_t pictureHeight = reader.Number(4);
    const uint64_t width = reader.Number(4);
    const uint64_t height = reader.Number(4);
    const std::span<const uint8_t> jpeg = reader.Bytes(reader.Number(4));
    const size_t checked = reader.At();
    const uint64_t checksum = reader.Number(8);
    if (reader.Short() || reader.At() != entry.size() || checksum != Fnv1a(entry.first(checked))) return {};
    if (!SideTaken(width, kMostThumbnailSide) || !SideTaken(height, kMostThumbnailSide) ||
        !SideTaken(pictureWidth, 65535) || !SideTaken(pictureHeight, 65535))
        return {};
    if (!(stored == key)) return {EntryState::OtherKey, std::nullopt};
    std::optional<Thumbnail> thumbnail = DecodedThumbnail(jpeg, int(width), int(height));
    if (!thumbnail) return {};
    thumbnail->pictureWidth = int(pictureWidth);
    thumbnail->pictureHeight = int(pictureHeight);
    return {EntryState::Found, std::move(thumbnail)};
}

std::string ThumbnailEntryName(const std::string& picturePath) {
    const uint64_t hash = Fnv1a({reinterpret_cast<const uint8_t*>(picturePath.data()), picturePath.size()});
    static const char kDigits[] = "0123456789abcdef";
    std::string name(16, '0');
    for (int i = 0; i < 16; ++i) name[size_t(i)] = kDigits[(hash >> (60 - 4 * i)) & 0xF];
    return name + ".thumb";
}

}  // namespace orvane
