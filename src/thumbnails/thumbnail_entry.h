#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "thumbnails/thumbnail.h"

namespace orvane {

// An entry of the thumbnail cache, as one file: a mark and version, the
// whole key, the picture's and thumbnail's sizes, the thumbnail as a JPEG
// file, then a checksum of all that came before.
std::vector<uint8_t> EncodeThumbnailEntry(const ThumbnailKey& key, const Thumbnail& thumbnail);

enum class EntryState {
    Found,     // the entry is this key's
    OtherKey,  // a whole entry, of another key: stale, or another picture
    Damaged,   // not a whole entry, or its thumbnail does not match its sizes
};

struct DecodedEntry {
    EntryState state = EntryState::Damaged;
    std::optional<Thumbnail> thumbnail;  // when found
};

// What an entry's bytes hold for `key`. Reads nothing outside `entry`.
DecodedEntry DecodeThumbnailEntry(std::span<const uint8_t> entry, const ThumbnailKey& key);

// The name of the file of a picture's entry: a hash of its path, so that
// the entry of a changed picture takes the place of the old one. Two paths
// may share a name; the key inside the entry tells them apart.
std::string ThumbnailEntryName(const std::string& picturePath);

// The most bytes an entry file may hold: the largest thumbnail, its
// picture's path and more than enough room.
inline constexpr uint64_t kMostEntryBytes = uint64_t(4) << 20;
// The largest side of a thumbnail stored.
inline constexpr int kMostThumbnailSide = 1024;

}  // namespace orvane
