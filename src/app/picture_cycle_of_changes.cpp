// The main window and the order of its random changes: a shuffled cycle
// through the collection, each picture once before any again, kept in a
// file beside the wallpaper's (it may hold many thousands of names, too
// many for the registry).

#include <algorithm>
#include <new>
#include <optional>
#include <unordered_set>

#include "app/form_main.h"
#include "desktop/own_files.h"
#include "desktop/wallpaper_values.h"
#include "base/error.h"
#include "base/file_io.h"
#include "base/text_lines.h"
#include "base/paths.h"

namespace orvane {
namespace {

// How far a random change looks for a picture it can read: a folder of
// damaged files ends the change rather than holding the program.
constexpr size_t kMostPicturesTried = 10;
constexpr uint64_t kLongestSearchMilliseconds = 2000;

}  // namespace

std::string TFormMain::PictureCycleFile() const {
    return FolderOf(state.wallpaperBmpPath) + "\\" + kPictureCycleFileName;
}

// Read once the folder is scanned, within what its collection can explain.
// A file that is missing, cannot be read, is damaged or would take more
// memory than can be had means a new cycle, without a word.
void TFormMain::LoadPictureCycle() {
    try {
        FileLines file(PictureCycleFile(), PictureCycle::MostTextBytes(state.imagePaths));
        state.pictureCycle = PictureCycle::Read(file.Source(), state.imagePaths);
    } catch (const Error&) {
        state.pictureCycle = PictureCycle();
    } catch (const std::bad_alloc&) {
        state.pictureCycle = PictureCycle();
    }
    state.pictureCycle.Follow(state.imagePaths);
}

// Written whole beside the old file, then put in its place: a failed or cut
// write leaves the last cycle. The cycle is the program's own note, not a
// setting: a write that fails costs a new cycle at the next start, unsaid.
void TFormMain::SavePictureCycle() {
    try {
        platform.files.CreateFolder(FolderOf(PictureCycleFile()));
        const std::string text = state.pictureCycle.Encode();
        ReplaceFileContent(PictureCycleFile(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const Error&) {
    }
}

std::vector<std::string> TFormMain::TakeFromCycle(size_t count, const std::vector<std::string>& excluded,
                                                  const std::vector<std::string>& passedOver) {
    // The collection is followed at every load; this catches a cycle that
    // somehow lost step with it.
    if (state.pictureCycle.Size() != state.imagePaths.size())
        state.pictureCycle.Follow(state.imagePaths);
    std::unordered_set<std::string> refused(excluded.begin(), excluded.end());
    for (size_t i = 0; i < state.imageOnlineOnly.size() && i < state.imagePaths.size(); ++i)
        if (state.imageOnlineOnly[i]) refused.insert(state.imagePaths[i]);
    const std::unordered_set<std::string> avoided(passedOver.begin(), passedOver.end());
    const auto pickable = [&](const std::string& path) { return !refused.count(path); };
    std::vector<std::string> taken;
    while (taken.size() < count) {
        std::optional<std::string> next;
        if (!avoided.empty())
            next = state.pictureCycle.Next(
                state.randomPick, [&](const std::string& path) { return pickable(path) && !avoided.count(path); },
                true);
        if (!next) next = state.pictureCycle.Next(state.randomPick, pickable);
        if (!next) break;
        taken.push_back(*next);
        refused.insert(*next);
    }
    SavePictureCycle();
    return taken;
}

// The pictures shown now are passed over while the cycle has others, so
// that every change changes. One that cannot be read is counted as shown:
// it comes again in its turn of a later cycle, its place in this change
// taken by the cycle's next picture.
void TFormMain::ShowRandomPictures(size_t count,
                                   const std::function<bool(const std::vector<std::string>&)>& show) {
    const uint64_t start = platform.clock.Milliseconds();
    const std::vector<std::string> shownNow = CurrentWallpaperPictures();
    std::vector<std::string> pictures = TakeFromCycle(count, {}, shownNow);
    std::vector<std::string> tried = pictures;
    while (!pictures.empty()) {
        if (show(pictures)) return;
        const auto failed = std::find(pictures.begin(), pictures.end(), unreadablePicture_);
        if (failed == pictures.end()) return;
        if (tried.size() >= kMostPicturesTried ||
            platform.clock.Milliseconds() - start >= kLongestSearchMilliseconds)
            return;
        const std::vector<std::string> next = TakeFromCycle(1, tried, shownNow);
        // Nothing left but pictures tried already: the cycle has come round.
        if (next.empty() || std::find(tried.begin(), tried.end(), next.front()) != tried.end()) return;
        *failed = next.front();
        tried.push_back(next.front());
    }
}

}  // namespace orvane
