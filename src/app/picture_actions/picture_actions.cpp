// The main window and what the user does with a picture: the tray menu's
// group for the picture shown (a submenu per monitor with several), the
// list of pictures never shown again, kept beside the wallpaper file, and
// the shell's calls made aside.

#include <algorithm>
#include <utility>

#include "app/form_main.h"
#include "base/error.h"
#include "base/paths.h"
#include "desktop/own_files.h"
#include "app/picture_actions/tray_tip.h"
#include "ui/access_keys.h"

namespace orvane {

std::vector<std::string> TFormMain::ShowablePictures() const { return neverShown_.Without(state.imagePaths); }

void TFormMain::LoadNeverShown() {
    const std::string file = FolderOf(state.wallpaperBmpPath) + "\\" + kNeverShownFileName;
    neverShown_ = ReadOwnListFile(file, NeverShown::MostTextBytes(), platform.log,
                                  "Could not read the pictures never shown again",
                                  [](const LineSource& source) { return NeverShown::Read(source); });
    if (neverShown_.LinesDropped() > 0)
        platform.log.Write("The list of pictures never shown again was damaged: " +
                           std::to_string(neverShown_.LinesDropped()) + " line(s) dropped from " + file);
}

void TFormMain::SaveNeverShown() {
    WriteOwnListFile(platform.files, FolderOf(state.wallpaperBmpPath) + "\\" + kNeverShownFileName,
                     neverShown_.Encode(), platform.log, "Could not save the pictures never shown again");
}

void TFormMain::FollowNeverShown() {
    SaveNeverShown();
    cycleAndHistory.Cycle().Follow(ShowablePictures());
    RebuildTrayMenu();
    FollowCollectionInFullList();
}

void TFormMain::NeverShowPicture(const std::string& path) {
    if (path.empty()) return;
    if (neverShown_.Add(path)) FollowNeverShown();
    ChangeAwayFrom(path);
}

void TFormMain::ShowPictureAgain(const std::string& path) {
    if (neverShown_.Remove(path)) FollowNeverShown();
}

// As "Change now", on the monitors that show the picture only; a change
// under way makes it once it has ended.
void TFormMain::ChangeAwayFrom(const std::string& path) {
    if (ChangesHeldByBox() || WallpaperRefused() || desktopWallpaper.ShowsNoWallpaper()) return;
    if (KeptForAfterChange([this, path] { ChangeAwayFrom(path); }, false)) return;
    const std::vector<Monitor> monitors = platform.monitors.Monitors();
    if (monitors.size() < 2) {
        if (state.imagePath == path) ChangeToRandomWallpaper(1);
        return;
    }
    std::vector<std::string> pictures = PicturesShownOn(monitors);
    std::vector<size_t> showing;
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i] == path) showing.push_back(i);
    if (showing.empty()) return;
    const size_t wanted = state.samePictureOnEveryMonitor ? 1 : showing.size();
    ShowRandomPictures(wanted, [this, monitors, pictures, showing](const std::vector<std::string>& chosen,
                                                                    ChangeDone done) mutable {
        for (size_t k = 0; k < showing.size(); ++k) pictures[showing[k]] = chosen[k % chosen.size()];
        SetMonitorWallpapers(monitors, pictures, true, std::move(done));
    });
}

void TFormMain::CallShellAside(const std::string& path, TextId failure, ShellCall call) {
    FileShell& shell = platform.shell;
    platform.threads.RunAside([this, &shell, path, failure, call = std::move(call)](
                                  const WorkThreads::PostToWindowFn& post) {
        try {
            if (std::function<void()> then = call(shell)) post(std::move(then));
        } catch (const std::exception& error) {
            post([this, path, failure, message = std::string(error.what())] {
                platform.dialogs.ShowError(Substituted(texts.Text(failure), FileNamePart(path), message));
            });
        }
    });
}

void TFormMain::OpenPicture(const std::string& path) {
    CallShellAside(path, TextId::OpenFailed, [path](FileShell& shell) {
        shell.OpenFile(path);
        return std::function<void()>();
    });
}

void TFormMain::ShowPictureInFolder(const std::string& path) {
    CallShellAside(path, TextId::ShowInFolderFailed, [path](FileShell& shell) {
        shell.ShowInFolder(path);
        return std::function<void()>();
    });
}

// Once recycled, the folder is scanned again: the collection, the cycle
// and the menu lose the picture with the scan's result.
void TFormMain::DeletePicture(const std::string& path) {
    if (path.empty()) return;
    if (!platform.dialogs.Confirm(Substituted(texts.Text(TextId::RecycleQuestion), FileNamePart(path)))) return;
    CallShellAside(path, TextId::RecycleFailed, [this, path](FileShell& shell) {
        const bool recycled = shell.RecycleFile(path);
        return std::function<void()>([this, path, recycled] {
            if (!recycled) {
                platform.dialogs.ShowError(Substituted(texts.Text(TextId::RecycleRefused), FileNamePart(path)));
                return;
            }
            LoadImageFolder(state.imagesDir, CheckBoxIncSubFolders.Checked());
        });
    });
}

MenuItem TFormMain::PictureActionItem(TextId caption, bool noWallpaper,
                                      void (TFormMain::*action)(const std::string&)) {
    MenuItem item{.caption = texts.Text(caption), .enabled = !noWallpaper && !state.imagePath.empty(), .onClick = {}};
    if (state.monitorPictures.size() < 2) {
        item.onClick = [this, action](MenuItem&) { (this->*action)(state.imagePath); };
        return item;
    }
    for (size_t i = 0; i < state.monitorPictures.size(); ++i) {
        const std::string& picture = state.monitorPictures[i].picture;
        const std::string label = "&" + std::to_string(i + 1) + ": " + LiteralCaption(FileNamePart(picture));
        item.children.push_back({.caption = label,
                                 .enabled = !picture.empty(),
                                 .onClick = [this, action, picture](MenuItem&) { (this->*action)(picture); }});
    }
    return item;
}

std::vector<MenuItem> TFormMain::PictureActionItems(bool noWallpaper) {
    std::vector<MenuItem> items;
    items.push_back(PictureActionItem(TextId::OpenPicture, noWallpaper, &TFormMain::OpenPicture));
    items.push_back(PictureActionItem(TextId::ShowInFolder, noWallpaper, &TFormMain::ShowPictureInFolder));
    items.push_back(PictureActionItem(TextId::NeverShowPicture, noWallpaper, &TFormMain::NeverShowPicture));
    return items;
}

void TFormMain::NoteNextChange() {
    nextChangeAt_ = platform.clock.Milliseconds() + TimerChangeWallPaper.Interval();
    UpdateTrayTip();
}

std::string TFormMain::NextChangeText() {
    if (!TimerChangeWallPaper.Enabled() || TimerChangeWallPaper.Interval() == 0)
        return texts.Text(TextId::AutomaticChangeOff);
    const uint64_t now = platform.clock.Milliseconds();
    const uint64_t left = nextChangeAt_ > now ? nextChangeAt_ - now : 0;
    return Substituted(texts.Text(TextId::NextChangeAt), platform.locale.ShortTimeAfter(left));
}

void TFormMain::UpdateTrayTip() {
    if (wallpaperRefusal_.Refused()) return;
    if (state.imagePath.empty() || desktopWallpaper.ShowsNoWallpaper()) {
        NotifyIcon.SetHint(texts.Text(TextId::TrayIconHint) + "\n" + NextChangeText());
        return;
    }
    NotifyIcon.SetHint(TrayTipText(FileNamePart(state.imagePath), FolderOf(state.imagePath), NextChangeText()));
}

}  // namespace orvane
