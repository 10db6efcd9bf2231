#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>

#include "thumbnails/thumbnail.h"

namespace orvane {

// The most bytes the thumbnails on disk take. An entry of a 128-pixel
// thumbnail of a photo takes about 5 KB (bench/thumbnails_bench measures
// it), so 64 MB hold some 12,000 of them: the pictures a user scrolls
// through in a session and comes back to, while the 250 MB that every
// picture of a collection of 50,000 would take is more than a tray utility
// should leave in the user's profile for a cache it can make again.
inline constexpr uint64_t kThumbnailCacheBytes = uint64_t(64) << 20;

// Thumbnails kept in a folder (%LOCALAPPDATA%\Orvane\Thumbnails in the
// program), one file an entry, by key. The entries are written into one of
// two generations, each of at most half the bound; when the one written
// to is full, the other, older one is emptied and written to in its turn,
// so the oldest entries go first and the whole stays within the bound
// (give or take one entry). An entry found in the older generation is
// copied into the newer one, so that what is still looked at stays.
//
// Find and Store may be called from several threads at once, for the same
// key or different ones; one object for a folder in the process (another
// process sharing the folder keeps the entries whole, but the bound is
// each one's own). The folder's parent must exist; the folder is made on
// first use.
class ThumbnailCache {
public:
    explicit ThumbnailCache(std::string folder, uint64_t mostBytes = kThumbnailCacheBytes);

    // The thumbnail stored for this very key; none when there is none, when
    // the one stored is of another key (the picture changed, or another
    // path sharing its file name) or when it is damaged (and then removed).
    // A folder that cannot be read finds nothing.
    std::optional<Thumbnail> Find(const ThumbnailKey& key);
    // Keeps the thumbnail (Bits24, at most 1024 pixels a side) in place of
    // any other of its path. Raises Error when it cannot be written.
    void Store(const ThumbnailKey& key, const Thumbnail& thumbnail);

private:
    void Open();
    std::string EntryPath(int generation, const std::string& name) const;
    void Write(const std::string& name, const std::vector<uint8_t>& entry);
    void TurnWhenFull();

    std::string folder_;
    uint64_t mostBytes_;
    std::once_flag opened_;
    // Shared by the readers and writers of entries, held alone to turn
    // from one generation to the other.
    std::shared_mutex turning_;
    std::atomic<int> current_{0};  // the generation written to: 0 or 1
    std::atomic<uint64_t> currentBytes_{0};
};

}  // namespace orvane
