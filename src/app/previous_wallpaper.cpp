// The main window and "Previous wallpaper": the last wallpapers shown are
// kept (CycleAndHistory), so that a picture changed away
// from by a stray key or the timer can be had back; a change after going
// back goes on with the cycle.

#include <utility>

#include "app/form_main.h"
#include "base/file_io.h"
#include "base/scope_exit.h"

namespace orvane {

std::vector<std::string> TFormMain::CurrentWallpaperPictures() const {
    std::vector<std::string> pictures;
    for (const MonitorPicture& entry : state.monitorPictures) pictures.push_back(entry.picture);
    if (pictures.empty() && !state.imagePath.empty()) pictures.push_back(state.imagePath);
    return pictures;
}

// The same pictures composed again (a new screen size, the end of the
// session) are no new wallpaper.
void TFormMain::RememberReplacedWallpaper(const std::vector<std::string>& replaced, bool steppedBack) {
    if (steppedBack || replaced.empty() || replaced == CurrentWallpaperPictures()) return;
    cycleAndHistory.History().Remember(replaced);
    cycleAndHistory.SaveHistory();
}

// Wallpapers whose pictures are all gone are passed over, as are those
// that can no longer be read.
void TFormMain::ShowPreviousWallpaper() {
    if (ChangesHeldByBox() || WallpaperRefused() || KeptForAfterChange([this] { ShowPreviousWallpaper(); }, false))
        return;
    StepBackThroughHistory();
}

void TFormMain::StepBackThroughHistory() {
    const auto exists = [this](const std::string& path) { return platform.files.FileExists(path); };
    const std::optional<WallpaperHistory::Wallpaper> wallpaper = cycleAndHistory.History().StepBack(exists);
    if (!wallpaper) {
        RebuildTrayMenu();
        return;
    }
    cycleAndHistory.SaveHistory();
    steppingBack_ = true;
    const ScopeExit steppedBack([this] { steppingBack_ = false; });
    ShowWallpaperOf(*wallpaper, [this](bool shown) {
        if (!shown) StepBackThroughHistory();
    });
}

// With the options of now: a wallpaper of several monitors on one shows
// its first picture still there; on several monitors, a monitor whose
// picture is gone, or that the wallpaper did not have, gets one from the
// cycle.
void TFormMain::ShowWallpaperOf(const std::vector<std::string>& pictures, ChangeDone done) {
    std::vector<std::string> present;
    for (const std::string& picture : pictures)
        present.push_back(platform.files.FileExists(picture) ? picture : std::string());
    std::string first;
    for (const std::string& picture : present)
        if (!picture.empty() && first.empty()) first = picture;

    const std::vector<Monitor> monitors = platform.monitors.Monitors();
    if (monitors.size() < 2) {
        SetWallpaper(first, true, std::move(done));
        return;
    }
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
    SetMonitorWallpapers(monitors, chosen, true, std::move(done));
}

}  // namespace orvane
