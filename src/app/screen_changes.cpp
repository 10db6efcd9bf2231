// The main window and the screen: the wallpaper composed again for a new
// screen size once the display has settled, and shown again with its label
// colours when the desktop comes back after a resume from sleep or a
// restart of Explorer.

#include "app/form_main.h"
#include "desktop/wallpaper_values.h"
#include "base/error.h"

namespace orvane {

// A new monitor, a dock or a new resolution sends several of these while
// the display settles: the work waits for a quiet period after the last.
void TFormMain::DisplayChange() {
    TimerScreenSettled.SetEnabled(false);
    TimerScreenSettled.SetEnabled(true);
}

// A change running now (the system's messages reach the window while it
// applies a wallpaper) is not overlapped: the timer stays on and tries
// again one period later. Messages that leave the screen's size as it was
// cost nothing.
// A game that changes the display mode for its full screen is not
// followed: the screen is looked at once it has ended, when the mode is
// usually back to what the wallpaper was made for.
void TFormMain::TimerScreenSettledTimer() {
    if (state.changeInProgress) return;
    TimerScreenSettled.SetEnabled(false);
    CheckScreen(false);
}

void TFormMain::CheckScreen(bool evenInFullScreen) {
    if (state.imagePath.empty() || !DesktopShowsOurWallpaper()) return;
    if (!evenInFullScreen && WaitsForFullScreenWork()) {
        state.screenCheckWaiting = true;
        return;
    }
    RunAutomaticChange([this] { CheckScreenAfterChange(); });
}

void TFormMain::CheckScreenAfterChange() {
    const std::vector<Monitor> monitors = platform.monitors.Monitors();
    if (monitors.size() > 1 || !state.monitorPictures.empty()) {
        FollowMonitors(monitors);
        return;
    }
    if (platform.display.ScreenWidth() == state.wallpaperScreenWidth &&
        platform.display.ScreenHeight() == state.wallpaperScreenHeight)
        return;
    ComposeForScreen();
}

// The current picture with the current options. When it is gone or no
// longer decodes, the file on the desktop no longer fits the screen: the
// cycle's next picture replaces it, as the timer would choose one, though
// not the lost picture itself while the folder has not been read again.
void TFormMain::ComposeForScreen() {
    const std::string lost = state.imagePath;
    if (SetWallpaper(lost, true)) return;
    const std::vector<std::string> replacement = TakeFromCycle(1, {lost});
    if (!replacement.empty()) SetWallpaper(replacement.front(), true);
}

// A size or quality option acts on the wallpaper shown, as a new screen
// does: its pictures composed again, the history and the cycle as they
// were. Not while the stored options are being put back at start-up, nor
// over a wallpaper that is no longer ours.
void TFormMain::ComposeShownPictureAgain() {
    if (!optionsInForce_ || state.changeInProgress || state.imagePath.empty() || !DesktopShowsOurWallpaper())
        return;
    const std::vector<Monitor> monitors = platform.monitors.Monitors();
    if (monitors.size() > 1 || !state.monitorPictures.empty()) {
        const std::vector<std::string> pictures = PicturesShownOn(monitors);
        if (monitors.size() > 1)
            SetMonitorWallpapers(monitors, pictures, true);
        else
            SetWallpaper(pictures.front(), true);
        return;
    }
    SetWallpaper(state.imagePath, true);
}

// The screen the wallpaper file was made for is the program's own note,
// not an option: one that cannot be read is taken as unknown without a
// word, which costs one composition at the next change of the display.
void TFormMain::RestoreWallpaperScreen(RegistryKey& key) {
    try {
        if (!key.ValueExists("WallpaperScreenWidth") || !key.ValueExists("WallpaperScreenHeight")) return;
        const int32_t width = key.ReadInteger("WallpaperScreenWidth");
        const int32_t height = key.ReadInteger("WallpaperScreenHeight");
        state.wallpaperScreenWidth = width;
        state.wallpaperScreenHeight = height;
    } catch (const Error&) {
    }
    try {
        if (key.ValueExists("MonitorPictures"))
            state.monitorPictures = DecodeMonitorPictures(key.ReadString("MonitorPictures"));
    } catch (const Error&) {
    }
}

// "None" in the tray menu, or another wallpaper chosen in the system's
// settings, stays as the user left it.
bool TFormMain::DesktopShowsOurWallpaper() {
    const std::string value = DesktopWallpaperValue();
    if (!value.empty() && IsOurWallpaperFile(value)) return true;
    return DesktopShowsOurMonitorFiles(value);
}

std::string TFormMain::DesktopWallpaperValue() {
    const auto desktop = platform.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, false);
    if (!desktop || !desktop->ValueExists("WallPaper")) return {};
    return desktop->ReadString("WallPaper");
}

// Monitor by monitor, "WallPaper" names the desktop's own transcoded copy:
// only the per-monitor object tells which file a monitor shows. It is
// asked again only once that value has changed since its last "ours", the
// once-a-second label timer calling here.
bool TFormMain::DesktopShowsOurMonitorFiles(const std::string& wallpaperValue) {
    if (state.monitorPictures.empty()) return false;
    if (state.wallpaperValueOfOurMonitorFiles == wallpaperValue) return true;
    state.wallpaperValueOfOurMonitorFiles.reset();
    const std::unique_ptr<MonitorWallpapers> wallpapers = platform.desktop.OpenMonitorWallpapers();
    if (!wallpapers) return false;
    for (const std::string& id : wallpapers->MonitorIds())
        if (IsOurWallpaperFile(wallpapers->Wallpaper(id))) {
            state.wallpaperValueOfOurMonitorFiles = wallpaperValue;
            return true;
        }
    return false;
}

void TFormMain::RememberWallpaperValueOfOurMonitorFiles() {
    state.wallpaperValueOfOurMonitorFiles = DesktopWallpaperValue();
}

void TFormMain::WallpaperSettingChanged() { state.wallpaperValueOfOurMonitorFiles.reset(); }

// After a resume the desktop may come back without its wallpaper, and a
// restarted Explorer makes a new icon list view in its default colours:
// the file and the labels are applied again as they are, nothing composed.
// Another wallpaper, chosen since, is the user's and stays as it is.
void TFormMain::ShowWallpaperAgain() {
    if (!DesktopShowsOurWallpaper()) return;
    ReapplyCurrentWallpaper();
    ApplyIconLabels();
}

}  // namespace orvane
