// The main window and its picture collection: the scan of the folder (and
// its subfolders on request), sorted, with captions; the monitor that
// reloads it when the folder changes; the choice of the folder with its
// subfolder option and history.

#include <algorithm>
#include <memory>

#include <utility>

#include "app/form_main.h"
#include "app/stored/stored_names.h"
#include "collection/folder_scan.h"
#include "collection/picture_names.h"
#include "more_folders/folders_scan.h"
#include "base/error.h"

namespace orvane {

std::string TFormMain::FolderCaption(size_t count) const {
    return texts.Text(TextId::ImageFolderGroup) + " (" + std::to_string(count) + ")";
}

std::string TFormMain::FolderCaptionUncounted() const {
    return texts.Text(TextId::ImageFolderGroup) + " (\u2026)";
}

// What a scan found, sorted as the tray menu lists it.
struct ScannedCollection {
    std::vector<ScanEntry> entries;
    std::vector<std::string> paths;
    std::vector<bool> onlineOnly;
    std::vector<std::string> captions;
    // The folders the scan listed whole.
    std::vector<std::string> listedFolders;
};

namespace {

ScannedCollection SortedCollection(std::vector<ScanEntry> entries, UserLocale& locale) {
    std::sort(entries.begin(), entries.end(), [&locale](const ScanEntry& a, const ScanEntry& b) {
        return locale.CompareTextIgnoringCase(a.text, b.text) < 0;
    });
    ScannedCollection collection;
    for (const ScanEntry& entry : entries) {
        collection.paths.push_back(entry.path);
        collection.onlineOnly.push_back(entry.onlineOnly);
        collection.captions.push_back(PictureCaption(entry.name));
    }
    collection.entries = std::move(entries);
    return collection;
}

}  // namespace

// The scan and the sort run aside on copies, with the file system and the
// locale services, which any thread may use; `this` is only reached from
// the tasks posted back, which run on the window's thread while it lives.
void TFormMain::LoadImageFolder(const std::string& folder, bool includeSubfolders) {
    DiscMonitor.SetActive(false);
    SetMoreFolderWatchesActive(false);
    const uint64_t scan = ++scanNumber_;
    scanUnderWay_ = true;
    scanOverdue_ = false;
    scanFolder_ = folder;
    scanSubfolders_ = includeSubfolders;
    TimerScanAnswer.SetEnabled(false);
    TimerScanAnswer.SetEnabled(true);
    FileSystem& files = platform.files;
    UserLocale& locale = platform.locale;
    platform.threads.RunAside([this, &files, &locale, folders = AllPictureFolders(folder, includeSubfolders), scan](
                                  const WorkThreads::PostToWindowFn& post) {
        // The caption counts the pictures as each folder is done.
        std::vector<std::string> listedFolders;
        std::vector<ScanEntry> entries = ScanPictureFolders(
            files, folders,
            [&](size_t found) { post([this, scan, found] { ShowScanProgress(scan, found); }); }, &listedFolders);
        auto collection = std::make_shared<ScannedCollection>(SortedCollection(std::move(entries), locale));
        collection->listedFolders = std::move(listedFolders);
        post([this, scan, collection] { TakeScannedCollection(scan, *collection); });
    });
}

void TFormMain::ShowScanProgress(uint64_t scan, size_t found) {
    if (scan != scanNumber_ || scanOverdue_) return;
    GroupBoxImageFolder.SetCaption(FolderCaption(found));
    GroupBoxImageFolder.Repaint();
}

// The collection, the cycle, the caption, the menu and the watch change
// together; a result overtaken by a newer scan is dropped.
void TFormMain::TakeScannedCollection(uint64_t scan, ScannedCollection& collection) {
    if (scan != scanNumber_) return;
    scanUnderWay_ = false;
    TimerScanAnswer.SetEnabled(false);
    state.scanEntries = std::move(collection.entries);
    state.imagePaths = std::move(collection.paths);
    state.imageOnlineOnly = std::move(collection.onlineOnly);
    state.imageCaptions = std::move(collection.captions);
    // A picture never shown again that its folder no longer holds (renamed,
    // moved, deleted) leaves the list.
    if (neverShown_.DropMissing(collection.listedFolders, state.imagePaths)) SaveNeverShown();
    cycleAndHistory.Cycle().Follow(ShowablePictures());

    GroupBoxImageFolder.SetCaption(FolderCaption(state.imagePaths.size()));
    GroupBoxImageFolder.Repaint();
    LabelNoPictures.SetVisible(state.imagePaths.empty());
    RebuildTrayMenu();
    FollowCollectionInFullList();
    WatchFolder(scanFolder_, scanSubfolders_);
    ReadPictureSizesAside();
    LoadCycleAtStartup();
    FinishStartup();
    if (std::exchange(changeAfterScan_, false)) ChangeNow();
}

void TFormMain::WatchFolder(const std::string& folder, bool includeSubfolders) {
    DiscMonitor.SetDirectory(folder);
    DiscMonitor.SetSubTree(includeSubfolders);
    DiscMonitor.SetActive(true);
    SetMoreFolderWatchesActive(true);
    // Cheap while the watch works; runs all along so that a watch lost
    // later is found again.
    if (!TimerFolderRetry.Enabled()) TimerFolderRetry.SetEnabled(true);
}

void TFormMain::TimerScanAnswerTimer() {
    TimerScanAnswer.SetEnabled(false);
    if (scanUnderWay_ && !scanOverdue_) ShowFolderUnavailable();
}

// As a missing folder shows: no picture counted, the hint to choose
// another, and a watch tried again every minute, whose first success
// scans the folder anew. The collection in force stays for the menu
// until a result replaces it.
void TFormMain::ShowFolderUnavailable() {
    scanOverdue_ = true;
    // A change asked for while the scan ran is not made minutes later.
    changeAfterScan_ = false;
    GroupBoxImageFolder.SetCaption(FolderCaption(0));
    GroupBoxImageFolder.Repaint();
    LabelNoPictures.SetVisible(true);
    WatchFolder(scanFolder_, scanSubfolders_);
    FinishStartup();
}

// A change waits on messages it sends (the desktop refresh, the label
// messages), and the monitor's synchronous hand-over is answered then: a
// load would run in the middle of the change, between the new file and the
// storing of what it shows. A change and a load never overlap: the load
// waits for the change's end.
void TFormMain::DiscMonitorChange() {
    if (state.changeInProgress) {
        folderChangedDuringChange_ = true;
        return;
    }
    LoadImageFolder(state.imagesDir, CheckBoxIncSubFolders.Checked());
}

// The Windows directory's subfolders can hold thousands of pictures: the
// option is refused there with a warning. Unchecking the box runs this
// handler again, nested, which loads and stores the unchecked state.
void TFormMain::CheckBoxIncSubFoldersClick() {
    if (state.imagesDir == state.windowsDir && CheckBoxIncSubFolders.Checked()) {
        platform.dialogs.ShowMessage(texts.Text(TextId::WindowsSubfoldersWarning));
        CheckBoxIncSubFolders.SetChecked(false);
    }
    LoadImageFolder(state.imagesDir, CheckBoxIncSubFolders.Checked());
    StoreOption(stored::kIncludeSubfolders);
}

namespace {

std::string RemoveTrailingBackslash(const std::string& text) {
    return !text.empty() && text.back() == '\\' ? text.substr(0, text.size() - 1) : text;
}

}  // namespace

// The new folder: the subfolder option is switched off for the Windows
// directory (which runs its handler), then the collection is loaded and
// the folder stored.
void TFormMain::UseFolder(const std::string& folder) {
    if (folder != state.imagesDir) cycleAndHistory.Cycle().Restart();
    state.imagesDir = folder;
    if (state.imagesDir == state.windowsDir) CheckBoxIncSubFolders.SetChecked(false);
    LoadImageFolder(state.imagesDir, CheckBoxIncSubFolders.Checked());
    settings.Write(stored::kPicturesFolder, state.imagesDir);
}

// An entry chosen from the list is used as it stands, untested.
void TFormMain::ComboBoxImageFolderClick() { UseFolder(ComboBoxImageFolder.Text()); }

// A folder that does not exist is named in the message; the box shows the
// folder in force again, selected, with the focus back, so that the next
// click elsewhere (the message box took the one that left the box) does
// what it says rather than ask again.
void TFormMain::ComboBoxImageFolderExit() {
    const std::string text = RemoveTrailingBackslash(ComboBoxImageFolder.Text());
    ComboBoxImageFolder.SetText(text);
    if (text == state.imagesDir) return;
    if (!platform.files.DirectoryExists(text)) {
        ComboBoxImageFolder.SetText(state.imagesDir);
        platform.dialogs.ShowMessage(Substituted(texts.Text(TextId::FolderDoesNotExist), text));
        ComboBoxImageFolder.SelectAllText();
        ComboBoxImageFolder.Focus();
        return;
    }
    if (ComboBoxImageFolder.FindExact(text) < 0) ComboBoxImageFolder.AddItem(text);
    UseFolder(text);
}

// A change asked for by the user with no picture to take: the balloon names
// the folder and says how to choose another, where a timer's change says
// nothing.
bool TFormMain::SaidFolderHasNoPictures() {
    if (!state.imagePaths.empty()) return false;
    NotifyIcon.ShowBalloon(texts.Text(TextId::NoPicturesTitle), Substituted(texts.Text(TextId::FolderHoldsNoPictures), state.imagesDir));
    return true;
}

void TFormMain::ButtonBrowseClick() {
    const std::string prompt = texts.Text(TextId::ChooseFolder);
    const std::optional<std::string> selection =
        platform.folderPicker.Browse(prompt, prompt, ComboBoxImageFolder.Text());
    if (!selection || *selection == state.imagesDir || !platform.files.DirectoryExists(*selection)) return;
    ComboBoxImageFolder.SetText(*selection);
    if (ComboBoxImageFolder.FindExact(*selection) < 0) ComboBoxImageFolder.AddItem(*selection);
    UseFolder(ComboBoxImageFolder.Text());
    SaveFolderHistory();
}

// The ten newest entries, the newest under index 0.
void TFormMain::SaveFolderHistory() {
    const std::vector<std::string>& entries = ComboBoxImageFolder.Items();
    const int count = static_cast<int>(entries.size());
    std::vector<SettingChange> changes;
    for (int i = 0; i < std::min(count, stored::kFolderHistoryEntries); ++i)
        changes.push_back({stored::FolderHistoryEntry(i), entries[size_t(count - 1 - i)]});
    settings.Write(changes);
}

void TFormMain::ShowFolderHistory() {
    if (ComboBoxImageFolder.Items().empty()) ComboBoxImageFolder.AddItem(state.imagesDir);
    const int current = ComboBoxImageFolder.FindExact(state.imagesDir);
    if (current >= 0)
        ComboBoxImageFolder.SetItemIndex(current);
    else
        ComboBoxImageFolder.SetText(state.imagesDir);
}

}  // namespace orvane
