// The main window and "Previous wallpaper": the last wallpapers shown are
// kept, in a file beside the picture cycle, so that a picture changed away
// from by a stray key or the timer can be had back; a change after going
// back goes on with the cycle.

#include <new>

#include "app/form_main.h"
#include "desktop/own_files.h"
#include "desktop/wallpaper_values.h"
#include "base/error.h"
#include "base/file_io.h"
#include "base/text_lines.h"
#include "base/paths.h"

namespace orvane {

std::string TFormMain::WallpaperHistoryFile() const {
    return FolderOf(state.wallpaperBmpPath) + "\\" + kWallpaperHistoryFileName;
}

// Like the cycle, the history is the program's own note: a missing or
// damaged file, or one that would take more memory than can be had, means
// an empty history, and a failed write is not said.
void TFormMain::LoadWallpaperHistory() {
    try {
        FileLines file(WallpaperHistoryFile(), WallpaperHistory::MostTextBytes());
        state.wallpaperHistory = WallpaperHistory::Read(file.Source());
    } catch (const Error&) {
        state.wallpaperHistory = WallpaperHistory();
    } catch (const std::bad_alloc&) {
        state.wallpaperHistory = WallpaperHistory();
    }
}

void TFormMain::SaveWallpaperHistory() {
    try {
        platform.files.CreateFolder(FolderOf(WallpaperHistoryFile()));
        const std::string text = state.wallpaperHistory.Encode();
        ReplaceFileContent(WallpaperHistoryFile(),
                           std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const Error&) {
    }
}

std::vector<std::string> TFormMain::CurrentWallpaperPictures() const {
    std::vector<std::string> pictures;
    for (const MonitorPicture& entry : state.monitorPictures) pictures.push_back(entry.picture);
    if (pictures.empty() && !state.imagePath.empty()) pictures.push_back(state.imagePath);
    return pictures;
}

// The same pictures composed again (a new screen size, the end of the
// session) are no new wallpaper.
void TFormMain::RememberReplacedWallpaper(const std::vector<std::string>& replaced) {
    if (steppingBack_ || replaced.empty() || replaced == CurrentWallpaperPictures()) return;
    state.wallpaperHistory.Remember(replaced);
    SaveWallpaperHistory();
}

// Wallpapers whose pictures are all gone are passed over, as are those
// that can no longer be read.
void TFormMain::ShowPreviousWallpaper() {
    if (ChangesHeldByBox()) return;
    const auto exists = [this](const std::string& path) { return platform.files.FileExists(path); };
    while (const std::optional<WallpaperHistory::Wallpaper> wallpaper = state.wallpaperHistory.StepBack(exists)) {
        SaveWallpaperHistory();
        steppingBack_ = true;
        bool shown = false;
        try {
            shown = ShowWallpaperOf(*wallpaper);
        } catch (...) {
            steppingBack_ = false;
            throw;
        }
        steppingBack_ = false;
        if (shown) return;
    }
    RebuildTrayMenu();
}

// With the options of now: a wallpaper of several monitors on one shows
// its first picture still there; on several monitors, a monitor whose
// picture is gone, or that the wallpaper did not have, gets one from the
// cycle.
bool TFormMain::ShowWallpaperOf(const std::vector<std::string>& pictures) {
    std::vector<std::string> present;
    for (const std::string& picture : pictures)
        present.push_back(platform.files.FileExists(picture) ? picture : std::string());
    std::string first;
    for (const std::string& picture : present)
        if (!picture.empty() && first.empty()) first = picture;

    const std::vector<Monitor> monitors = platform.monitors.Monitors();
    if (monitors.size() < 2) return SetWallpaper(first, true);
    std::vector<std::string> chosen(monitors.size());
    for (size_t i = 0; i < monitors.size(); ++i) {
        if (state.samePictureOnEveryMonitor)
            chosen[i] = first;
        else if (i < present.size())
            chosen[i] = present[i];
    }
    for (std::string& picture : chosen) {
        if (!picture.empty()) continue;
        const std::vector<std::string> taken = TakeFromCycle(1, chosen);
        picture = taken.empty() ? first : taken.front();
    }
    return SetMonitorWallpapers(monitors, chosen, true);
}

}  // namespace orvane
