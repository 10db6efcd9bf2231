// The main window and several monitors: each monitor shows its own picture
// composed for its own size (or one picture on all of them), given to the
// desktop monitor by monitor through the per-monitor wallpaper object of
// Windows 8 and later, or as one file spanning the virtual screen where
// that object cannot be had; the monitors followed as they come and go.

#include <algorithm>
#include <memory>
#include <utility>

#include "app/form_main.h"
#include "compose/span_composition.h"
#include "desktop/monitor_pictures.h"
#include "desktop/own_files.h"
#include "desktop/wallpaper_values.h"
#include "app/change/change_values.h"
#include "base/error.h"
#include "base/file_io.h"
#include "base/paths.h"

namespace orvane {
namespace {

// The monitor holding the point, the primary when none does.
size_t MonitorAt(const std::vector<Monitor>& monitors, int x, int y) {
    for (size_t i = 0; i < monitors.size(); ++i) {
        const Monitor& m = monitors[i];
        if (x >= m.x && y >= m.y && int64_t(x) < int64_t(m.x) + m.width && int64_t(y) < int64_t(m.y) + m.height)
            return i;
    }
    return 0;
}

}  // namespace

void TFormMain::ForgetMonitorPictures() {
    if (state.monitorPictures.empty()) return;
    const size_t monitorsKnown = state.monitorPictures.size();
    state.monitorPictures.clear();
    desktopWallpaper.MonitorFilesNoLongerShown();
    settings.Remove("MonitorPictures");
    RemoveUnshownMonitorFiles(monitorsKnown);
}

void TFormMain::RemoveUnshownMonitorFiles(size_t monitorsKnown) {
    std::vector<std::string> shown;
    for (size_t i = 0; i < state.monitorPictures.size(); ++i)
        if (std::string file = MonitorFileOf(state.monitorPictures, i, state.wallpaperBmpPath); !file.empty())
            shown.push_back(std::move(file));
    orvane::RemoveMonitorFilesNotShown(state.wallpaperBmpPath, shown, monitorsKnown, platform.log);
}

void TFormMain::ChangeEveryMonitorAtRandom(const std::vector<Monitor>& monitors, bool applyNow) {
    ShowRandomPictures(state.samePictureOnEveryMonitor ? 1 : monitors.size(),
                       [this, monitors, applyNow](std::vector<std::string> pictures, ChangeDone done) {
                           // Fewer pictures than monitors: they come round again.
                           for (size_t i = pictures.size(); i < monitors.size(); ++i)
                               pictures.push_back(pictures[i % pictures.size()]);
                           SetMonitorWallpapers(monitors, pictures, applyNow, std::move(done));
                       });
}

// What each monitor shows now, as the program last made it: a monitor not
// seen then gets a random picture, another than those shown while the
// collection has one (the primary's picture when all show the same).
std::vector<std::string> TFormMain::PicturesShownOn(const std::vector<Monitor>& monitors) {
    std::vector<MonitorPicture> before = state.monitorPictures;
    if (before.empty() && !state.imagePath.empty())
        before.push_back(
            {{.width = state.wallpaperScreenWidth, .height = state.wallpaperScreenHeight}, state.imagePath});
    std::vector<Monitor> seenBefore;
    for (const MonitorPicture& entry : before) seenBefore.push_back(entry.monitor);
    const std::vector<std::optional<size_t>> matches = MatchMonitors(seenBefore, monitors);

    std::vector<std::string> pictures(monitors.size());
    std::vector<std::string> shown;
    for (size_t i = 0; i < monitors.size(); ++i) {
        if (!matches[i]) continue;
        pictures[i] = before[*matches[i]].picture;
        shown.push_back(pictures[i]);
    }
    const std::string primaryPicture = pictures[0].empty() ? state.imagePath : pictures[0];
    for (size_t i = 0; i < monitors.size(); ++i) {
        if (!pictures[i].empty()) continue;
        if (state.samePictureOnEveryMonitor && !primaryPicture.empty()) {
            pictures[i] = primaryPicture;
        } else if (const std::vector<std::string> taken = TakeFromCycle(1, shown); !taken.empty()) {
            pictures[i] = taken.front();
            shown.push_back(pictures[i]);
        } else {
            pictures[i] = primaryPicture;
        }
    }
    return pictures;
}

void TFormMain::SetMonitorWallpapers(const std::vector<Monitor>& monitors,
                                     const std::vector<std::string>& pictures, bool applyNow, ChangeDone done) {
    const ChangeOptions options = ReadChangeOptions();
    const ChangeScreen screen = ScreenOfNow();
    const std::vector<std::string> replaced = CurrentWallpaperPictures();
    const bool steppedBack = steppingBack_;
    if (!StartChange(done, [this, monitors, pictures, applyNow, done] {
            SetMonitorWallpapers(monitors, pictures, applyNow, done);
        }))
        return;
    CreateWallpaperFolder();
    BoundDownloads(pictures);
    const auto compositions = std::make_shared<std::vector<Composition>>();
    ComposeMonitorWallpapers(
        monitors, pictures, options, StoppableRequest(options, screen), applyNow, compositions,
        [this, monitors, pictures, options, screen, replaced, steppedBack, compositions,
         applyNow](const std::vector<std::string>& files) {
            ChangeResult result =
                ResultOf(options, pictures, monitors.front().width, monitors.front().height, compositions->front());
            compositions->clear();
            ShowChangeResult(options, screen, result);
            const size_t monitorsKnown = std::max(state.monitorPictures.size(), monitors.size());
            RecordMonitorPictures(monitors, pictures, files);
            // Only once the desktop shows the new files: a refused change
            // leaves every file a monitor may still show.
            if (applyNow) RemoveUnshownMonitorFiles(monitorsKnown);
            RememberReplacedWallpaper(replaced, steppedBack);
            FollowNewWallpaper(options, monitors.size());
        });
}

bool TFormMain::SetMonitorWallpapers(const std::vector<Monitor>& monitors,
                                     const std::vector<std::string>& pictures, bool applyNow) {
    const auto shown = std::make_shared<bool>(false);
    SetMonitorWallpapers(monitors, pictures, applyNow, [shown](bool changed) { *shown = changed; });
    return *shown;
}

// Each monitor's own file through the per-monitor object; when the object
// cannot be had, does not know every monitor, or refuses a step, the span
// file instead. A change at the end of the session is shown by the next
// one, which reads the span from the desktop's values. The object is asked
// on the window's thread, between the files composed aside.
void TFormMain::ComposeMonitorWallpapers(const std::vector<Monitor>& monitors,
                                         const std::vector<std::string>& pictures, const ChangeOptions& options,
                                         const CompositionRequest& request, bool applyNow,
                                         const Compositions& compositions, const MonitorFilesComposed& composed) {
    std::vector<std::string> ids;
    std::shared_ptr<MonitorWallpapers> wallpapers = applyNow ? desktopWallpaper.OpenFor(monitors, ids) : nullptr;
    if (!wallpapers) {
        ComposeSpan(monitors, pictures, request, applyNow, compositions, composed);
        return;
    }
    std::vector<std::string> files;
    for (size_t i = 0; i < monitors.size(); ++i)
        files.push_back(NextMonitorFile(state.monitorPictures, i, state.wallpaperBmpPath));
    ComposeAside([compositions, pictures, monitors, request, files] {
            *compositions = ComposeMonitorFilesToBmp(pictures, monitors, request, files);
        },
        [=, this] {
            if (!desktopWallpaper.ShowMonitorFiles(*wallpapers, ids, files,
                                                   TiledAfter(options, compositions->front()))) {
                ComposeSpan(monitors, pictures, request, applyNow, compositions, composed);
                return false;
            }
            desktopWallpaper.MonitorFilesNowShown();
            composed(files);
            return true;
        });
}

void TFormMain::ComposeSpan(const std::vector<Monitor>& monitors, const std::vector<std::string>& pictures,
                            const CompositionRequest& request, bool applyNow, const Compositions& compositions,
                            const MonitorFilesComposed& composed) {
    ComposeAside([compositions, pictures, monitors, request, bmpPath = state.wallpaperBmpPath] {
            SpanComposition span = ComposeSpanToBmp(pictures, monitors, request, bmpPath);
            compositions->clear();
            for (SpanMonitor& monitor : span.monitors) compositions->push_back(std::move(monitor.composition));
        },
        [this, applyNow, composed, count = monitors.size()] {
            desktopWallpaper.MonitorFilesNoLongerShown();
            desktopWallpaper.RegisterSpan();
            if (applyNow && !desktopWallpaper.ShowFile(state.wallpaperBmpPath)) ThrowWallpaperRefused();
            composed(std::vector<std::string>(count));
            return true;
        });
}

void TFormMain::RecordMonitorPictures(const std::vector<Monitor>& monitors,
                                      const std::vector<std::string>& pictures,
                                      const std::vector<std::string>& files) {
    state.monitorPictures.clear();
    for (size_t i = 0; i < monitors.size(); ++i) state.monitorPictures.push_back({monitors[i], pictures[i], files[i]});
    settings.Write("MonitorPictures", EncodeMonitorPictures(state.monitorPictures));
}

// The menu marks the item as it is chosen: a change that does not happen
// (a box of ours is open, the picture cannot be read) gives the mark back
// to the picture shown, and an unreadable picture is told at the tray
// icon.
// A picture chosen during a change is shown once it has ended, the menu
// marking the picture shown meanwhile.
void TFormMain::ChoosePicture(const std::string& path) {
    ChoosePicture(path, PopupMenuTray.OpenedX(), PopupMenuTray.OpenedY());
}

void TFormMain::ChoosePicture(const std::string& path, int x, int y) {
    if (ChangesHeldByBox() || WallpaperRefused() ||
        KeptForAfterChange([this, path, x, y] { ChoosePicture(path, x, y); }, true)) {
        RebuildTrayMenu();
        return;
    }
    ShowChosenPicture(path, x, y, [this](bool shown) {
        if (shown) return;
        RebuildTrayMenu();
        if (!unreadablePicture_.empty()) TellPictureUnreadable(unreadablePicture_);
    });
}

void TFormMain::ShowChosenPicture(const std::string& path, int x, int y, ChangeDone done) {
    const std::vector<Monitor> monitors = platform.monitors.Monitors();
    if (monitors.size() < 2) {
        SetWallpaper(path, true, std::move(done));
        return;
    }
    std::vector<std::string> pictures = PicturesShownOn(monitors);
    if (state.samePictureOnEveryMonitor)
        std::fill(pictures.begin(), pictures.end(), path);
    else
        pictures[MonitorAt(monitors, x, y)] = path;
    SetMonitorWallpapers(monitors, pictures, true, std::move(done));
}

// Switched on, the primary's picture goes on every monitor at once;
// switched off, the others get pictures of their own.
void TFormMain::ToggleSamePictureOnEveryMonitor() {
    if (KeptForAfterChange([this] { ToggleSamePictureOnEveryMonitor(); }, false)) return;
    state.samePictureOnEveryMonitor = !state.samePictureOnEveryMonitor;
    settings.Write("SamePictureOnEveryMonitor", state.samePictureOnEveryMonitor);
    const std::vector<Monitor> monitors = platform.monitors.Monitors();
    if (monitors.size() < 2 || state.imagePath.empty() || !DesktopShowsOurWallpaper()) {
        RebuildTrayMenu();
        return;
    }
    std::vector<std::string> pictures(monitors.size(), state.imagePath);
    if (!state.samePictureOnEveryMonitor && !state.imagePaths.empty()) {
        const std::vector<std::string> others = TakeFromCycle(monitors.size() - 1, {state.imagePath});
        for (size_t i = 1; i < monitors.size() && i - 1 < others.size(); ++i) pictures[i] = others[i - 1];
    }
    SetMonitorWallpapers(monitors, pictures, true, [this](bool shown) {
        if (!shown) RebuildTrayMenu();
    });
}

// After the display settled: nothing when the monitors are those the
// wallpaper was made for; otherwise each monitor seen before keeps its
// picture, composed again for its size, a new one gets a random picture,
// and a removed one is dropped. Back to one monitor, the primary's picture
// is the wallpaper as ever.
void TFormMain::FollowMonitors(const std::vector<Monitor>& monitors) {
    if (monitors.size() == state.monitorPictures.size()) {
        bool same = true;
        for (size_t i = 0; i < monitors.size() && same; ++i)
            same = SameRectangle(monitors[i], state.monitorPictures[i].monitor) &&
                   monitors[i].id == state.monitorPictures[i].monitor.id;
        if (same) return;
    }
    const std::vector<std::string> pictures = PicturesShownOn(monitors);
    if (monitors.size() == 1) {
        SetWallpaper(pictures.front(), true, [this](bool shown) {
            if (!shown) ChangeToRandomWallpaper(1);
        });
        return;
    }
    SetMonitorWallpapers(monitors, pictures, true, [this, monitors](bool shown) {
        if (!shown) ChangeEveryMonitorAtRandom(monitors, true);
    });
}

// The desktop shown again as it was made: the monitors' files through the
// per-monitor object when that is how they were shown (composed again, as
// a span, when the object refuses them now), the span file otherwise.
void TFormMain::ReapplyMonitorWallpapers() {
    const std::string shown = desktopWallpaper.Value();
    // After a restart of the program only the desktop's values tell which.
    if (!desktopWallpaper.MonitorFilesShown() &&
        platform.locale.CompareTextIgnoringCase(shown, state.wallpaperBmpPath) == 0) {
        desktopWallpaper.ShowFile(state.wallpaperBmpPath);
        return;
    }
    const std::vector<Monitor> monitors = platform.monitors.Monitors();
    std::vector<std::string> ids;
    std::vector<std::string> files;
    for (size_t i = 0; i < state.monitorPictures.size(); ++i)
        files.push_back(MonitorFileOf(state.monitorPictures, i, state.wallpaperBmpPath));
    const bool filesShown = std::none_of(files.begin(), files.end(), [](const std::string& f) { return f.empty(); });
    if (monitors.size() == state.monitorPictures.size() && filesShown)
        if (const auto wallpapers = desktopWallpaper.OpenFor(monitors, ids))
            if (desktopWallpaper.ShowMonitorFiles(*wallpapers, ids, files, ReadChangeOptions().tiled)) {
                desktopWallpaper.RememberValueOfOurMonitorFiles();
                return;
            }
    SetMonitorWallpapers(monitors, PicturesShownOn(monitors), true);
}

}  // namespace orvane
