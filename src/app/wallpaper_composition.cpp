// The main window and the wallpaper: a change (one picture loaded, fitted,
// resampled, written as the wallpaper file, registered and shown, then the
// label colours, settings and tray menu follow it), the centred or tiled
// display and the preview in the monitor picture.

#include <functional>
#include <optional>

#include "app/form_main.h"
#include "app/stored/stored_names.h"
#include "compose/composition.h"
#include "compose/icon_colors.h"
#include "compose/streaming_composition.h"
#include "desktop/wallpaper_values.h"
#include "app/change/change_values.h"
#include "base/paths.h"
#include "base/error.h"
#include "base/file_io.h"
#include "base/scope_exit.h"

namespace orvane {

void TFormMain::ChangeToRandomWallpaper(int applyNow) {
    if (state.imagePaths.empty()) return;
    const std::vector<Monitor> monitors = platform.monitors.Monitors();
    if (monitors.size() > 1) {
        ChangeEveryMonitorAtRandom(monitors, applyNow != 0);
        return;
    }
    ShowRandomPictures(1, [&](const std::vector<std::string>& pictures) {
        return SetWallpaper(pictures.front(), applyNow != 0);
    });
}

void TFormMain::ChangeNow() {
    if (ChangesHeldByBox() || SaidFolderHasNoPictures()) return;
    ChangeToRandomWallpaper(1);
}

void TFormMain::EndChange(const ImageList* keptImages) {
    NotifyIcon.SetAnimated(false);
    NotifyIcon.SetImages(keptImages);
    state.changeInProgress = false;
    if (folderChangedDuringChange_) {
        folderChangedDuringChange_ = false;
        DiscMonitorChange();
    }
}

// The frame of every change: the tray icon animates and the flag is up
// while it runs, both put back however it ends. A picture that cannot be
// read or decoded, at any row, ends it without a word at `compose` (false:
// the files stay as they were and nothing is stored, the picture named in
// `unreadablePicture_`); any other failure reaches the general error
// handler.
bool TFormMain::RunChange(const std::function<void()>& compose, const std::function<void()>& follow) {
    unreadablePicture_.clear();
    state.changeInProgress = true;
    const ImageList* keptImages = NotifyIcon.Images();
    NotifyIcon.SetImages(&ImageListTray);
    NotifyIcon.SetAnimated(true);
    const ScopeExit ended([&] { EndChange(keptImages); });
    try {
        compose();
    } catch (const PictureError& error) {
        unreadablePicture_ = error.Path();
        return false;
    }
    follow();
    state.lastAutomaticError.clear();
    return true;
}

// The picture is composed while it is decoded, into the wallpaper file a
// few rows at a time. It is the current picture only once composed: one
// that cannot be read leaves the mark, the history and the cycle's idea of
// the picture shown as they were.
bool TFormMain::SetWallpaper(const std::string& path, bool applyNow) {
    const ChangeOptions options = ReadChangeOptions();
    const ChangeScreen screen = ScreenOfNow();
    std::optional<Composition> composition;
    const std::vector<std::string> replaced = CurrentWallpaperPictures();
    return RunChange(
        [&] {
            platform.files.CreateFolder(FolderOf(state.wallpaperBmpPath));
            composition = ComposePictureFileToBmp(path, RequestFor(options, screen), state.wallpaperBmpPath);
        },
        [&] {
            ChangeResult result = ResultOf(options, {path}, screen.width, screen.height, *composition);
            composition.reset();
            ShowChangeResult(options, screen, result);
            ForgetMonitorPictures();
            desktopWallpaper.Register(result.tiled);
            if (applyNow) desktopWallpaper.Refresh(result.tiled);
            RememberReplacedWallpaper(replaced);
            FollowNewWallpaper(options, 1);
        });
}

ChangeScreen TFormMain::ScreenOfNow() const {
    return {platform.display.ScreenWidth(), platform.display.ScreenHeight(), platform.display.DisplayBits()};
}

// The window shows what the change made without running any handler: the
// mode Auto chose, the tray tip, the preview and the labels' background.
void TFormMain::ShowChangeResult(const ChangeOptions& options, const ChangeScreen& screen, ChangeResult& result) {
    state.imagePath = result.pictures.front();
    state.wallpaperScreenWidth = result.screenWidth;
    state.wallpaperScreenHeight = result.screenHeight;
    if (options.autoMode) SelectDisplayMode(result.tiled);
    state.thumbnailBitmap =
        Bitmap(kPreviewBoxWidth, kPreviewBoxHeight, PixelFormat::Device, ComposingBits(screen.displayBits));
    NotifyIcon.SetHint(FileNamePart(state.imagePath));
    state.iconBackgroundColor = result.iconBackgroundColor;
    if (options.preview) {
        state.thumbnailBitmap = std::move(result.preview);
        state.thumbnailShown = true;
        WallPaperLogo.SetVisible(false);
        PaintBoxMonitor.Repaint();
    }
}

// Once the desktop has the new wallpaper: the label colours, the stored
// values and the tray menu's mark.
void TFormMain::FollowNewWallpaper(const ChangeOptions& options, size_t monitorCount) {
    state.iconTextColor = IconTextColorFor(state.iconBackgroundColor);
    if (options.iconTransparency) {
        SetIconTextTransparent(true);
        TimerSetTransparency.SetEnabled(true);
    } else {
        TimerSetTransparency.SetEnabled(false);
        ApplyIconColors();
    }

    settings.Write("ImagePath", state.imagePath);
    settings.Write("IconTextColor", static_cast<int32_t>(state.iconTextColor));
    settings.Write("IconBackgroundColor", static_cast<int32_t>(state.iconBackgroundColor));
    settings.Write("WallpaperScreenWidth", static_cast<int32_t>(state.wallpaperScreenWidth));
    settings.Write("WallpaperScreenHeight", static_cast<int32_t>(state.wallpaperScreenHeight));
    RebuildTrayMenuFor(monitorCount);
}

// The options of the window as a composition request. In Auto mode the
// picture's size chooses the display mode, which the change then selects.
CompositionRequest TFormMain::ChangeRequest() const { return RequestFor(ReadChangeOptions(), ScreenOfNow()); }

void TFormMain::RefreshDesktopWallpaper() { desktopWallpaper.Refresh(ReadChangeOptions().tiled); }

// The user's choice of the display mode, never a change's (which selects
// the mode quietly).
void TFormMain::WriteTileWallPaper(bool tiled) {
    // With several monitors the mode is part of each monitor's composition.
    if (!state.monitorPictures.empty()) {
        if (state.changeInProgress || !DesktopShowsOurWallpaper()) return;
        const std::vector<Monitor> monitors = platform.monitors.Monitors();
        SetMonitorWallpapers(monitors, PicturesShownOn(monitors), true);
        return;
    }
    desktopWallpaper.WriteLayout(tiled);
    // During a change the desktop is refreshed once the new file exists.
    if (!state.changeInProgress) ReapplyCurrentWallpaper();
}

void TFormMain::ReapplyCurrentWallpaper() {
    if (!state.monitorPictures.empty() && DesktopShowsOurWallpaper()) {
        ReapplyMonitorWallpapers();
        return;
    }
    desktopWallpaper.ShowValue();
}

void TFormMain::RadioButtonCenteredClick() { WriteTileWallPaper(false); }

void TFormMain::RadioButtonTiledClick() { WriteTileWallPaper(true); }

void TFormMain::SelectDisplayMode(bool tiled) {
    if (tiled)
        RadioButtonTiled.SetCheckedQuietly(true);
    else
        RadioButtonCentered.SetCheckedQuietly(true);
}

void TFormMain::PaintBoxMonitorPaint(Canvas& canvas) {
    if (!state.thumbnailShown) return;
    const Bounds& box = PaintBoxMonitor.Position();
    canvas.FillRectangle(Bounds{0, 0, box.width, box.height}, platform.desktop.DesktopBackgroundColor());
    // Halves truncated toward zero: a preview larger than the box is cut
    // off evenly at its edges.
    const int x = (box.width - state.thumbnailBitmap.Width()) / 2;
    const int y = (box.height - state.thumbnailBitmap.Height()) / 2;
    canvas.DrawBitmap(state.thumbnailBitmap, x, y);
}

void TFormMain::CheckBoxDisableThumbnailClick() {
    WallPaperLogo.SetVisible(true);
    StoreOption(stored::kNoPreview);
}

}  // namespace orvane
