// The main window and the thumbnails of the full list: the rows in view
// made into thumbnails aside, from the cache when it holds them, and handed
// to the window as each is ready.

#include <atomic>
#include <memory>

#include "app/form_main.h"
#include "base/error.h"
#include "base/file_stream.h"
#include "thumbnails/thumbnail.h"
#include "thumbnails/thumbnail_cache.h"

namespace orvane {
namespace {

// Twice the side the list shows at 96 dots per inch: sharp up to 200 %.
constexpr int kListThumbnailSide = 96;

struct ThumbnailJob {
    PictureList::Key key = 0;
    ThumbnailKey cacheKey;
};

// A picture the list marks as online only is not read (that would download
// it), nor one known to be unreadable.
std::vector<ThumbnailJob> JobsOf(const PictureList& list, const std::vector<PictureList::Key>& keys) {
    std::vector<ThumbnailJob> jobs;
    for (const PictureList::Key key : keys) {
        const PictureRow& row = list.RowOf(key);
        if (row.marks.onlineOnly || row.marks.unreadable) continue;
        jobs.push_back({key, {.path = row.path, .size = row.bytes, .modified = int64_t(row.writeTime)}});
    }
    return jobs;
}

// The cache is kept beside the program's other files, in a folder of its
// own; without the user's local folder, thumbnails are made every time.
Thumbnail FoundOrMade(ThumbnailCache* cache, const ThumbnailKey& key, ProgramLog& log) {
    if (!cache) return MakeThumbnail(key.path, kListThumbnailSide);
    if (std::optional<Thumbnail> found = cache->Find(key)) return std::move(*found);
    Thumbnail made = MakeThumbnail(key.path, kListThumbnailSide);
    try {
        cache->Store(key, made);
    } catch (const Error& error) {
        log.Write("The thumbnail of " + key.path + " is not kept: " + error.what());
    }
    return made;
}

}  // namespace

void TFormMain::AskThumbnails(std::vector<PictureList::Key> keys) {
    if (thumbnailsAside_) {
        thumbnailsWaiting_ = std::move(keys);
        return;
    }
    MakeThumbnailsAside(std::move(keys));
}

void TFormMain::MakeThumbnailsAside(std::vector<PictureList::Key> keys) {
    std::vector<ThumbnailJob> jobs = JobsOf(pictureList, keys);
    if (jobs.empty()) return;
    const std::string localFolder = platform.folders.LocalAppDataFolder();
    if (!thumbnailCache_ && !localFolder.empty())
        thumbnailCache_ = std::make_shared<ThumbnailCache>(localFolder + "\\Orvane\\Thumbnails");
    thumbnailsAside_ = true;
    const uint64_t rows = fullListRowsMade_;
    platform.threads.RunAside([this, rows, jobs = std::move(jobs), cache = thumbnailCache_,
                               ownFolder = localFolder.empty() ? std::string() : localFolder + "\\Orvane",
                               log = &platform.log](const WorkThreads::PostToWindowFn& post) {
        if (!ownFolder.empty()) CreateFolder(ownFolder);
        for (const ThumbnailJob& job : jobs) {
            std::shared_ptr<Thumbnail> thumbnail;
            try {
                thumbnail = std::make_shared<Thumbnail>(FoundOrMade(cache.get(), job.cacheKey, *log));
            } catch (const std::exception& error) {
                log->Write("No thumbnail for the full list: " + std::string(error.what()));
                continue;
            }
            post([this, rows, key = job.key, thumbnail] {
                if (rows != fullListRowsMade_ || !platform.pictureList.IsOpen()) return;
                pictureList.SetPixelSize(key, thumbnail->pictureWidth, thumbnail->pictureHeight);
                platform.pictureList.SetThumbnail(key, thumbnail->bitmap);
            });
        }
        post([this] {
            thumbnailsAside_ = false;
            if (!thumbnailsWaiting_) return;
            std::vector<PictureList::Key> waiting = std::move(*thumbnailsWaiting_);
            thumbnailsWaiting_.reset();
            if (platform.pictureList.IsOpen()) MakeThumbnailsAside(std::move(waiting));
        });
    });
}

}  // namespace orvane
