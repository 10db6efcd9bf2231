// The main window and the wallpaper: a change (one picture loaded, fitted,
// resampled, written as the wallpaper file, registered and shown, then the
// label colours, settings and tray menu follow it), the centred or tiled
// display and the preview in the monitor picture.

#include <functional>
#include <optional>

#include "app/form_main.h"
#include "compose/composition.h"
#include "compose/icon_colors.h"
#include "compose/streaming_composition.h"
#include "desktop/wallpaper_values.h"
#include "base/error.h"
#include "base/file_io.h"
#include "base/paths.h"

namespace orvane {
namespace {

constexpr int kActiveDesktopVersion = 471;  // shell32.dll 4.71

}  // namespace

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
    try {
        compose();
    } catch (const PictureFileError& error) {
        unreadablePicture_ = error.Path();
        EndChange(keptImages);
        return false;
    } catch (...) {
        EndChange(keptImages);
        throw;
    }
    try {
        follow();
    } catch (...) {
        EndChange(keptImages);
        throw;
    }
    state.lastAutomaticError.clear();
    EndChange(keptImages);
    return true;
}

// The picture is composed while it is decoded, into the wallpaper file a
// few rows at a time. It is the current picture only once composed: one
// that cannot be read leaves the mark, the history and the cycle's idea of
// the picture shown as they were.
bool TFormMain::SetWallpaper(const std::string& path, bool applyNow) {
    std::optional<Composition> composition;
    CompositionRequest request;
    const std::vector<std::string> replaced = CurrentWallpaperPictures();
    return RunChange(
        [&] {
            request = ChangeRequest();
            platform.files.CreateFolder(FolderOf(state.wallpaperBmpPath));
            composition = ComposePictureFileToBmp(path, request, state.wallpaperBmpPath);
        },
        [&] {
            state.imagePath = path;
            state.wallpaperScreenWidth = request.screenWidth;
            state.wallpaperScreenHeight = request.screenHeight;
            if (CheckBoxAuto.Checked()) SelectDisplayMode(composition->mode == DisplayMode::Tiled);
            ShowPreviewOf(*composition);
            composition.reset();
            ForgetMonitorPictures();
            RegisterWallpaper();
            if (applyNow) RefreshDesktopWallpaper();
            RememberReplacedWallpaper(replaced);
            FollowNewWallpaper();
        });
}

// The tray tip, the preview and the labels' background follow the picture.
void TFormMain::ShowPreviewOf(Composition& composition) {
    state.thumbnailBitmap = Bitmap(kPreviewBoxWidth, kPreviewBoxHeight, PixelFormat::Device,
                                   ComposingBits(platform.display.DisplayBits()));
    NotifyIcon.SetHint(FileNamePart(state.imagePath));
    state.iconBackgroundColor = composition.iconBackgroundColor;
    if (!CheckBoxDisableThumbnail.Checked()) {
        state.thumbnailBitmap = std::move(composition.preview);
        state.thumbnailShown = true;
        WallPaperLogo.SetVisible(false);
        PaintBoxMonitor.Repaint();
    }
}

// Once the desktop has the new wallpaper: the label colours, the stored
// values and the tray menu's mark.
void TFormMain::FollowNewWallpaper() {
    state.iconTextColor = IconTextColorFor(state.iconBackgroundColor);
    if (RadioButtonIconTransparency.Checked()) {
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
    RebuildTrayMenu();
}

// The options of the window as a composition request. In Auto mode the
// picture's size chooses the display mode, which the change then selects.
CompositionRequest TFormMain::ChangeRequest() const {
    CompositionRequest request;
    request.screenWidth = platform.display.ScreenWidth();
    request.screenHeight = platform.display.ScreenHeight();
    request.size = {CheckBoxShrinkToScreen.Checked(), CheckBoxEnlargeToScreen.Checked(), CheckBoxNoBorders.Checked()};
    request.autoMode = CheckBoxAuto.Checked();
    request.mode = RadioButtonTiled.Checked() ? DisplayMode::Tiled : DisplayMode::Centered;
    request.highQuality = CheckBoxHQStretch.Checked();
    request.drawPreview = !CheckBoxDisableThumbnail.Checked();
    request.displayBits = platform.display.DisplayBits();
    return request;
}

// The file and its layout go into the desktop's values together, so that
// the next session shows the new wallpaper even when this one is not
// refreshed (the end-of-session change).
void TFormMain::RegisterWallpaper() {
    const auto desktop = platform.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, true);
    desktop->WriteString("WallPaper", state.wallpaperBmpPath);
    WriteWallpaperLayout(*desktop, RadioButtonTiled.Checked());
}

// The Active Desktop is given the file and its layout itself before it
// applies its changes: ApplyChanges saves its own idea of the wallpaper,
// which would otherwise bring an older picture back. Some shells implement
// it only in part (ApplyChanges fails and refreshes nothing), so any refused
// step falls back to the system parameter call, which every shell honours.
void TFormMain::RefreshDesktopWallpaper() {
    if (HasActiveDesktop() && ApplyThroughActiveDesktop(state.wallpaperBmpPath)) return;
    platform.desktop.SetDeskWallpaper(state.wallpaperBmpPath);
}

bool TFormMain::ApplyThroughActiveDesktop(const std::string& path) {
    try {
        const std::unique_ptr<ActiveDesktop> shell = platform.desktop.OpenActiveDesktop();
        return shell->SetWallpaper(path) && shell->SetWallpaperOptions(RadioButtonTiled.Checked()) &&
               shell->ApplyChanges();
    } catch (const Error&) {
        return false;
    }
}

bool TFormMain::HasActiveDesktop() {
    const std::string shell = platform.folders.SystemDirectory() + "\\shell32.dll";
    if (!platform.files.FileExists(shell)) return false;
    const FileVersion version = platform.folders.GetFileVersion(shell);
    return 100 * version.major + version.minor >= kActiveDesktopVersion;
}

void TFormMain::WriteTileWallPaper(bool tiled) {
    // With several monitors the mode is part of each monitor's composition.
    if (!state.monitorPictures.empty()) {
        if (state.changeInProgress || !DesktopShowsOurWallpaper()) return;
        const std::vector<Monitor> monitors = platform.monitors.Monitors();
        SetMonitorWallpapers(monitors, PicturesShownOn(monitors), true);
        return;
    }
    WriteWallpaperLayout(*platform.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, true), tiled);
    // During a change the desktop is refreshed once the new file exists.
    if (!state.changeInProgress) ReapplyCurrentWallpaper();
}

// The system call is given the file by name: without one, Windows 8 and
// later show their default wallpaper instead of the one in "WallPaper".
void TFormMain::ReapplyCurrentWallpaper() {
    if (!state.monitorPictures.empty() && DesktopShowsOurWallpaper()) {
        ReapplyMonitorWallpapers();
        return;
    }
    std::string current;
    if (const auto desktop = platform.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, false))
        if (desktop->ValueExists("WallPaper")) current = desktop->ReadString("WallPaper");
    platform.desktop.SetDeskWallpaper(current);
}

void TFormMain::RadioButtonCenteredClick() { WriteTileWallPaper(false); }

void TFormMain::RadioButtonTiledClick() { WriteTileWallPaper(true); }

void TFormMain::SelectDisplayMode(bool tiled) {
    if (tiled)
        RadioButtonTiled.SetChecked(true);
    else
        RadioButtonCentered.SetChecked(true);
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
    settings.Write(CheckBoxDisableThumbnail.Name(), CheckBoxDisableThumbnail.Checked());
}

}  // namespace orvane
