// The main window and the order of its random changes: a shuffled cycle
// through the collection, each picture once before any again, kept in a
// file beside the wallpaper's (it may hold many thousands of names, too
// many for the registry).

#include <new>
#include <unordered_set>

#include "app/form_main.h"
#include "desktop/own_files.h"
#include "desktop/wallpaper_values.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/text_lines.h"

namespace orvane {

std::string TFormMain::PictureCycleFile() const {
    return FolderPart(state.wallpaperBmpPath) + "\\" + kPictureCycleFileName;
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
        platform.files.CreateFolder(FolderPart(PictureCycleFile()));
        const std::string text = state.pictureCycle.Encode();
        ReplaceFileContent(PictureCycleFile(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const Error&) {
    }
}

std::vector<std::string> TFormMain::TakeFromCycle(size_t count, const std::vector<std::string>& excluded) {
    // The collection is followed at every load; this catches a cycle that
    // somehow lost step with it.
    if (state.pictureCycle.Size() != state.imagePaths.size())
        state.pictureCycle.Follow(state.imagePaths);
    std::unordered_set<std::string> refused(excluded.begin(), excluded.end());
    for (size_t i = 0; i < state.imageOnlineOnly.size() && i < state.imagePaths.size(); ++i)
        if (state.imageOnlineOnly[i]) refused.insert(state.imagePaths[i]);
    std::vector<std::string> taken;
    while (taken.size() < count) {
        const std::optional<std::string> next =
            state.pictureCycle.Next(state.randomPick, [&](const std::string& path) { return !refused.count(path); });
        if (!next) break;
        taken.push_back(*next);
        refused.insert(*next);
    }
    SavePictureCycle();
    return taken;
}

}  // namespace orvane
