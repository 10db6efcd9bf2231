// The main window and the screen: the wallpaper composed again for a new
// screen size once the display has settled, and shown again with its label
// colours when the desktop comes back after a resume from sleep or a
// restart of Explorer.

#include "app/form_main.h"
#include "app/stored/stored_names.h"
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
    SetWallpaper(lost, true, [this, lost](bool shown) {
        if (shown) return;
        const std::vector<std::string> replacement = TakeFromCycle(1, {lost});
        if (!replacement.empty()) SetWallpaper(replacement.front(), true);
    });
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
void TFormMain::RestoreWallpaperScreen(SettingsReader& reader) {
    const std::optional<int32_t> width = reader.ReadQuietly<int32_t>(stored::kWallpaperScreenWidth);
    const std::optional<int32_t> height = reader.ReadQuietly<int32_t>(stored::kWallpaperScreenHeight);
    if (width && height) {
        state.wallpaperScreenWidth = *width;
        state.wallpaperScreenHeight = *height;
    }
    try {
        if (const auto pictures = reader.ReadQuietly<std::string>(stored::kMonitorPictures))
            state.monitorPictures = DecodeMonitorPictures(*pictures);
    } catch (const Error& error) {
        platform.log.Write("Could not read the monitors' pictures: " + std::string(error.what()));
    }
}

bool TFormMain::DesktopShowsOurWallpaper() { return desktopWallpaper.ShowsOurWallpaper(state.monitorPictures.size()); }

void TFormMain::WallpaperSettingChanged() { desktopWallpaper.ForgetMonitorFilesAnswer(); }

// Any setting: a policy written by hand sends none of its own, and the
// look costs a few registry reads.
void TFormMain::SettingOrSessionChanged(bool wallpaperSetting) {
    if (wallpaperSetting) WallpaperSettingChanged();
    WallpaperRefused();
}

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
