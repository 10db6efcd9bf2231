// The main window and the wallpaper: a change (one picture loaded, fitted,
// resampled, written as the wallpaper file, registered and shown, then the
// label colours, settings and tray menu follow it), the centred or tiled
// display and the preview in the monitor picture.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

namespace orvane {

// Refused before the cycle is asked, which would pass its picture by.
void TFormMain::ChangeToRandomWallpaper(int applyNow) {
    if (state.imagePaths.empty() || WallpaperRefused()) return;
    const std::vector<Monitor> monitors = platform.monitors.Monitors();
    if (monitors.size() > 1) {
        ChangeEveryMonitorAtRandom(monitors, applyNow != 0);
        return;
    }
    ShowRandomPictures(1, [this, applyNow](const std::vector<std::string>& pictures, ChangeDone done) {
        SetWallpaper(pictures.front(), applyNow != 0, std::move(done));
    });
}

void TFormMain::ChangeNow() {
    if (ChangesHeldByBox()) return;
    // Before the first collection has come back, the folder is not known to
    // be empty: the change waits for the scan.
    if (state.imagePaths.empty() && scanUnderWay_ && !scanOverdue_) {
        changeAfterScan_ = true;
        return;
    }
    if (SaidFolderHasNoPictures()) return;
    if (KeptForAfterChange([this] { ChangeNow(); }, false)) return;
    ChangeToRandomWallpaper(1);
}

void TFormMain::EndChange(const ImageList* keptImages) {
    TimerDownloadLimit.SetEnabled(false);
    changeDownload_.clear();
    NotifyIcon.SetAnimated(false);
    NotifyIcon.SetImages(keptImages);
    state.changeInProgress = false;
    if (folderChangedDuringChange_) {
        folderChangedDuringChange_ = false;
        DiscMonitorChange();
    }
}

bool TFormMain::KeptForAfterChange(std::function<void()> trigger, bool chosenPicture) {
    if (!state.changeInProgress) return false;
    if (keptTrigger_ && keptTriggerIsChoice_ && !chosenPicture) return true;
    keptTrigger_ = std::move(trigger);
    keptTriggerIsChoice_ = chosenPicture;
    return true;
}

// The frame of every change: the tray icon animates and the flag is up
// while it runs, both put back however it ends. A picture that cannot be
// read or decoded, at any row, ends it without a word (done(false): the
// files stay as they were and nothing is stored, the picture named in
// `unreadablePicture_`); any other failure reaches the general error
// handler. One change runs at a time: one asked for meanwhile by no
// trigger of the user's waits for it, unless a trigger waits already.
bool TFormMain::StartChange(ChangeDone done, const std::function<void()>& again) {
    if (WallpaperRefused()) return false;
    if (state.changeInProgress) {
        if (!keptTrigger_) KeptForAfterChange(again, false);
        return false;
    }
    unreadablePicture_.clear();
    state.changeInProgress = true;
    ++changeGeneration_;
    changeStop_ = std::make_shared<std::atomic<bool>>(false);
    changeDone_ = std::move(done);
    changeIsAutomatic_ = insideAutomaticChange_;
    changeKeptImages_ = NotifyIcon.Images();
    NotifyIcon.SetImages(&ImageListTray);
    NotifyIcon.SetAnimated(true);
    return true;
}

// On the window's thread: the program's own folder, local.
void TFormMain::CreateWallpaperFolder() {
    try {
        platform.files.CreateFolder(FolderOf(state.wallpaperBmpPath));
    } catch (...) {
        changeDone_ = {};
        EndChange(changeKeptImages_);
        throw;
    }
}

CompositionRequest TFormMain::StoppableRequest(const ChangeOptions& options, const ChangeScreen& screen) const {
    CompositionRequest request = RequestFor(options, screen);
    request.stop = changeStop_;
    return request;
}

// The work owns copies of all it reads; its result comes back through
// what `work` and `next` share, and is dropped when the change was
// stopped meanwhile. `next` stays on the window's thread, where the
// objects it holds were made.
void TFormMain::ComposeAside(std::function<void()> work, std::function<bool()> next) {
    changeNextStep_ = std::move(next);
    const uint64_t generation = changeGeneration_;
    if (composeInline_) {
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        RunChangeStep(generation, error);
        return;
    }
    // A stopped change posts nothing.
    platform.threads.RunAside([this, generation, stop = changeStop_, work = std::move(work)](
                                  const WorkThreads::PostToWindowFn& post) {
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        if (stop->load()) return;
        post([this, generation, error] { RunChangeStep(generation, error); });
    });
}

void TFormMain::RunChangeStep(uint64_t generation, std::exception_ptr error) {
    if (generation != changeGeneration_ || !state.changeInProgress) return;
    const std::function<bool()> next = std::exchange(changeNextStep_, {});
    bool shown = false;
    try {
        if (error) std::rethrow_exception(error);
        if (!next()) return;
        shown = true;
    } catch (const PictureError& failure) {
        unreadablePicture_ = failure.Path();
    } catch (const WorkStopped&) {
    } catch (const std::exception& failure) {
        changeDone_ = {};
        EndChange(changeKeptImages_);
        // Told at the window's thread, out of the automatic change that
        // started it: the same error is told once there too.
        if (changeIsAutomatic_ && !insideAutomaticChange_) {
            if (failure.what() == state.lastAutomaticError) return;
            state.lastAutomaticError = failure.what();
        }
        throw;
    }
    FinishChange(shown);
}

// The last step shown, or a picture that could not be read: the change
// ends, what follows it runs, then the trigger kept meanwhile.
void TFormMain::FinishChange(bool shown) {
    if (shown) {
        state.lastAutomaticError.clear();
        downloadStopTold_ = false;
    }
    const ChangeDone done = std::exchange(changeDone_, {});
    EndChange(changeKeptImages_);
    if (done) done(shown);
    if (state.changeInProgress || !keptTrigger_) return;
    const std::function<void()> trigger = std::exchange(keptTrigger_, {});
    trigger();
}

// Reading a cloud placeholder downloads it, on the worker, which nothing
// can interrupt: a change that has waited a minute on one is stopped and
// its late result dropped, the wallpaper left as it was. The stop is told
// at the tray icon, by automatic changes once until one shows a picture
// again (a cloud that does not answer stops each of them); a change asked
// for meanwhile then runs.
void TFormMain::BoundDownloads(const std::vector<std::string>& pictures) {
    for (size_t i = 0; i < state.imageOnlineOnly.size() && i < state.imagePaths.size(); ++i) {
        if (!state.imageOnlineOnly[i]) continue;
        if (std::find(pictures.begin(), pictures.end(), state.imagePaths[i]) == pictures.end()) continue;
        changeDownload_ = state.imagePaths[i];
        TimerDownloadLimit.SetEnabled(true);
        return;
    }
}

void TFormMain::TimerDownloadLimitTimer() {
    TimerDownloadLimit.SetEnabled(false);
    if (!state.changeInProgress || changeDownload_.empty()) return;
    const std::string picture = changeDownload_;
    const bool told = changeIsAutomatic_ && downloadStopTold_;
    if (changeIsAutomatic_) downloadStopTold_ = true;
    std::function<void()> trigger = std::exchange(keptTrigger_, {});
    StopChange();
    RebuildTrayMenu();
    if (!told) TellPictureUnreadable(picture);
    if (trigger) trigger();
}

void TFormMain::TellPictureUnreadable(const std::string& picture) {
    unreadablePictures_.insert(picture);
    std::string notice = texts.Text(TextId::PictureUnreadable);
    if (const size_t at = notice.find("%1"); at != std::string::npos) notice.replace(at, 2, FileNamePart(picture));
    NotifyIcon.ShowBalloon(texts.Text(TextId::PictureUnreadableTitle), notice);
}

void TFormMain::StopChange() {
    keptTrigger_ = {};
    if (!state.changeInProgress) return;
    changeStop_->store(true);
    ++changeGeneration_;
    changeNextStep_ = {};
    changeDone_ = {};
    folderChangedDuringChange_ = false;
    EndChange(changeKeptImages_);
}

// The picture is composed while it is decoded, into the wallpaper file a
// few rows at a time. It is the current picture only once composed: one
// that cannot be read leaves the mark, the history and the cycle's idea of
// the picture shown as they were.
void TFormMain::SetWallpaper(const std::string& path, bool applyNow, ChangeDone done) {
    const ChangeOptions options = ReadChangeOptions();
    const ChangeScreen screen = ScreenOfNow();
    const std::vector<std::string> replaced = CurrentWallpaperPictures();
    const bool steppedBack = steppingBack_;
    if (!StartChange(done, [this, path, applyNow, done] { SetWallpaper(path, applyNow, done); })) return;
    CreateWallpaperFolder();
    BoundDownloads({path});
    auto composition = std::make_shared<Composition>();
    ComposeAside(
        [composition, path, request = StoppableRequest(options, screen), bmpPath = state.wallpaperBmpPath] {
            *composition = ComposePictureFileToBmp(path, request, bmpPath);
        },
        [this, composition, path, applyNow, options, screen, replaced, steppedBack] {
            ChangeResult result = ResultOf(options, {path}, screen.width, screen.height, *composition);
            *composition = Composition();
            desktopWallpaper.Register(result.tiled);
            if (applyNow && !desktopWallpaper.Refresh(result.tiled)) ThrowWallpaperRefused();
            ShowChangeResult(options, screen, result);
            ForgetMonitorPictures();
            RememberReplacedWallpaper(replaced, steppedBack);
            FollowNewWallpaper(options, 1);
            return true;
        });
}

// The file is written and named in the desktop's values, but the desktop
// shows what it showed: the change ends as failed, the picture not taken
// as shown.
void TFormMain::ThrowWallpaperRefused() const {
    throw Error(Substituted(texts.Text(TextId::WallpaperRefusedBySystem), state.wallpaperBmpPath));
}

bool TFormMain::SetWallpaper(const std::string& path, bool applyNow) {
    const auto shown = std::make_shared<bool>(false);
    SetWallpaper(path, applyNow, [shown](bool changed) { *shown = changed; });
    return *shown;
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
    UpdateTrayTip();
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
