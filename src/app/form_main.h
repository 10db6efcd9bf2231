#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "about/about_orvane.h"
#include "app/change/change_values.h"
#include "app/change/cycle_and_history.h"
#include "app/change/desktop_wallpaper.h"
#include "app/change/wallpaper_refusal.h"
#include "app/platform_services.h"
#include "app/settings.h"
#include "app/stored/stored_option.h"
#include "app/texts/texts.h"
#include "app/unit_state.h"
#include "collection/never_shown.h"
#include "more_folders/picture_folders.h"
#include "screen_shape/picture_shape.h"
#include "compose/composition.h"
#include "desktop/window_places.h"
#include "picture_list/picture_list.h"
#include "picture_list/picture_list_window.h"
#include "ui/canvas.h"
#include "ui/control.h"
#include "ui/folder_monitor.h"
#include "ui/form.h"
#include "ui/image_list.h"
#include "ui/menu.h"
#include "ui/notify_icon.h"
#include "ui/timer.h"

namespace orvane {

class ThumbnailCache;
class PictureSizes;

struct ScannedCollection;

// Resource numbers of the program's pictures.
enum ResourceId : int {
    kIconMain = 1,
    kIconTrayFirst = 10,  // four frames, 10 to 13
    kIconTrayGreyed = 14,
    kBitmapMonitor = 20,
    kBitmapLogo = 21,
};

// The main window: its controls and components, the shared state and every
// handler. Its logic runs on the platform services, so that it runs the
// same headless in the tests as on Windows.
class TFormMain {
public:
    explicit TFormMain(PlatformServices& platform);
    TFormMain(const TFormMain&) = delete;
    TFormMain& operator=(const TFormMain&) = delete;

    PlatformServices& platform;
    UnitState state;
    Texts texts;
    Settings settings;
    // The desktop's wallpaper values and the objects that show it.
    DesktopWallpaper desktopWallpaper{platform, state.wallpaperBmpPath};
    // The picture cycle and the wallpaper history, with their files.
    CycleAndHistory cycleAndHistory{platform.files, platform.log, state.wallpaperBmpPath};

    Form form;
    PictureControl& ImageMonitor;
    PaintBox& PaintBoxMonitor;
    PictureControl& WallPaperLogo;
    Label& LabelFreeware;
    Label& LabelCopyright;
    Button& ButtonMinimize;
    Button& ButtonQuit;
    GroupBox& GroupBoxImageDisplay;
    RadioButton& RadioButtonTiled;
    RadioButton& RadioButtonCentered;
    CheckBox& CheckBoxAuto;
    GroupBox& GroupBoxImageChange;
    Label& LabelMinutes;
    CheckBox& CheckBoxChangeAtStartup;
    CheckBox& CheckBoxChangeOnTimer;
    Edit& EditMinutes;
    UpDown& UpDownMinutes;
    GroupBox& GroupBoxImageFolder;
    Button& ButtonBrowse;
    CheckBox& CheckBoxIncSubFolders;
    ComboBox& ComboBoxImageFolder;
    LinkText& StaticTextAuthor;
    GroupBox& GroupBoxIconText;
    RadioButton& RadioButtonIconTransparency;
    RadioButton& RadioButtonAdaptativeColor;
    GroupBox& GroupBoxImageSize;
    CheckBox& CheckBoxEnlargeToScreen;
    CheckBox& CheckBoxShrinkToScreen;
    CheckBox& CheckBoxHQStretch;
    CheckBox& CheckBoxNoBorders;
    LinkText& StaticTextWebsite;
    Button& ButtonHelp;
    CheckBox& CheckBoxDisableThumbnail;
    // Shown while the folder holds no picture: how to choose another.
    Label& LabelNoPictures;
    // The timer's changes wait while the machine runs on its battery.
    CheckBox& CheckBoxNotOnBattery;
    // The further folders' dialog.
    Button& ButtonMoreFolders;
    // Each monitor gets a picture of its own shape while there are any.
    CheckBox& CheckBoxFitScreenShape;

    PopupMenu PopupMenuTray;
    Timer TimerChangeWallPaper{180000};
    orvane::NotifyIcon NotifyIcon;
    ImageList ImageListTray;
    ImageList ImageListTrayGreyed;
    Timer TimerSetTransparency{1000};
    FolderMonitor DiscMonitor;
    // Runs once the display has stopped changing (each change starts its
    // period again).
    Timer TimerScreenSettled{2000};
    // Tries again to watch a picture folder that could not be watched
    // (missing, on a drive being removed or a share that went away).
    Timer TimerFolderRetry{60000};
    // Looks again whether the user's full-screen work has ended, while
    // automatic work waits for it.
    Timer TimerFullScreenEnded{5000};
    // A scan of the picture folder that has not answered by then counts
    // as a folder that is not there (a share off the network), watched
    // and retried as one; its result is still taken when it comes.
    Timer TimerScanAnswer{5000};
    // A change that has waited this long on a cloud placeholder's download
    // is stopped, the wallpaper left as it was.
    Timer TimerDownloadLimit{60000};

    std::string helpFile = "OrvaneBg.chm";

    // The further picture folders, each watched by a monitor of its own
    // whose peer this makes (none: not watched, as in tests that need not).
    std::vector<PictureFolder> moreFolders;
    std::function<std::unique_ptr<FolderMonitorPeer>(FolderMonitor&)> makeFolderWatch;
    void ButtonMoreFoldersClick();
    // The folders in place of those before: stored, watched and scanned.
    void UseMoreFolders(const std::vector<PictureFolder>& folders);
    // The main folder, then the further ones.
    std::vector<PictureFolder> AllPictureFolders(const std::string& mainFolder, bool includeSubfolders) const;

    // Pictures that fit the screen's shape: their sizes, read aside after
    // each scan and kept in a file across starts.
    void CheckBoxFitScreenShapeClick();
    std::string PictureSizesFile() const;
    // The sizes known, by path (a picture missing here suits any screen).
    const std::unordered_map<std::string, Dimensions>& PictureDimensions() const { return pictureDimensions_; }

    // Start-up, window and shutdown.
    void FormCreate();
    bool FormClose();  // false: the close is refused
    void FormDestroy();
    void FormMinimize();
    void FormRestore();
    void HideToTray();
    // The window's place on its monitor, kept for the next start.
    void RememberWindowPlace();
    void RestoreWindowPlace();
    void RestoreFromTray();
    void ButtonMinimizeClick();
    void ButtonQuitClick();
    void ButtonHelpClick();
    void PopupMenuTrayHelp();
    // The About box, from the tray menu and the window's system menu.
    void ShowAboutBox();
    void CheckBoxAutoClick();
    void CheckBoxShrinkToScreenClick();
    void CheckBoxEnlargeToScreenClick();
    void CheckBoxHQStretchClick();
    void CheckBoxNoBordersClick();
    void CheckBoxChangeAtStartupClick();
    void WallPaperLogoClick() {}
    void PaintBoxMonitorClick() {}
    void ApplyInterfaceTexts();
    void StaticTextWebsiteClick();
    // Context help on a control: the topic of the first control up its
    // parents that carries a help context.
    void ContextHelp(const Control& control);

    // The picture collection.
    // Scans the folder aside; the collection in force stays until the
    // result comes back to the window's thread and takes its place.
    void LoadImageFolder(const std::string& folder, bool includeSubfolders);
    void DiscMonitorChange();
    // The scan of the folder has not answered in time.
    void TimerScanAnswerTimer();
    // The change under way has waited its longest on a download.
    void TimerDownloadLimitTimer();
    // A scan asked for has not brought its result yet.
    bool ScanUnderWay() const { return scanUnderWay_; }
    void CheckBoxIncSubFoldersClick();
    void ComboBoxImageFolderClick();
    void ComboBoxImageFolderExit();
    void ButtonBrowseClick();
    // The history read at start-up, with the folder in force shown.
    void ShowFolderHistory();

    // A wallpaper change.
    void ChangeToRandomWallpaper(int applyNow);
    // "Change now" (the hot key, the menu, the double click): none while a
    // box of ours is open.
    void ChangeNow();
    // With no picture to change to, says so at the tray icon (and how to
    // choose a folder): true then.
    bool SaidFolderHasNoPictures();
    // The end of a change: false when a picture could not be read or
    // decoded (nothing changed) or the change did not run.
    using ChangeDone = std::function<void(bool shown)>;
    // The change runs aside; `done` follows it on the window's thread.
    void SetWallpaper(const std::string& path, bool applyNow, ChangeDone done);
    // The same; true when the change has ended by the return and shown the
    // picture (threads that run at once).
    bool SetWallpaper(const std::string& path, bool applyNow);
    void RefreshDesktopWallpaper();
    CompositionRequest ChangeRequest() const;
    // The options a change goes by, as the controls show them now.
    ChangeOptions ReadChangeOptions() const;
    // Shows the wallpaper the desktop has now ("WallPaper"), laid out anew.
    void ReapplyCurrentWallpaper();

    // Several monitors: each its own picture, composed for its own size.
    // False when a picture could not be read or decoded: nothing changed.
    void SetMonitorWallpapers(const std::vector<Monitor>& monitors, const std::vector<std::string>& pictures,
                              bool applyNow, ChangeDone done);
    bool SetMonitorWallpapers(const std::vector<Monitor>& monitors, const std::vector<std::string>& pictures,
                              bool applyNow);
    // A picture chosen by name in the tray menu: on the monitor where the
    // menu was opened, or on every monitor when they all show one picture.
    void ChoosePicture(const std::string& path);
    // The same, on the monitor holding the point (x, y).
    void ChoosePicture(const std::string& path, int x, int y);
    void ToggleSamePictureOnEveryMonitor();

    // The full list of pictures ("Full list..."): its rows, filter, sort
    // and selection; the window shows them, one at a time.
    PictureList pictureList;
    // Opens the list on the monitor of the point (the tray menu's), the
    // picture shown selected; brings forward the one open.
    void OpenFullList(int x, int y);
    // The list's choice: on the monitor where the list was opened, or on
    // every monitor when they all show one picture.
    void ChooseFromFullList(const std::string& path);
    // The rows the list shows: their thumbnails are made and handed to it.
    void AskThumbnails(std::vector<PictureList::Key> keys);

    // Display mode and preview.
    void RadioButtonCenteredClick();
    void RadioButtonTiledClick();
    void PaintBoxMonitorPaint(Canvas& canvas);
    void CheckBoxDisableThumbnailClick();

    // Tray menu and automatic change.
    void RebuildTrayMenu();
    std::vector<MenuItem> TrayCommandItems(bool noWallpaper, bool severalMonitors);
    // The same, the monitors counted already.
    void RebuildTrayMenuFor(size_t monitorCount);
    void TimerChangeWallPaperTimer();
    void TrayIconDoubleClick();
    void TimerFullScreenEndedTimer();
    void CheckBoxChangeOnTimerClick();
    void ToggleChangeOnTimer();
    void CheckBoxNotOnBatteryClick();
    // The power source may have changed (WM_POWERBROADCAST).
    void PowerStatusChanged();
    void EditMinutesChange();
    void EditMinutesExit();
    void RegisterHotKeys();
    void UnregisterHotKeys();
    void HotKeyPressed(uint16_t id);
    // The hot key dialog, from the tray menu.
    void ChooseHotKeys();
    // The menu's name of an action, with its key when it has one.
    std::string ActionCaption(HotKeyAction action) const;
    // "Previous wallpaper": the wallpaper shown before this one, again.
    void ShowPreviousWallpaper();
    // WM_ENDSESSION; `sessionEnds` is its flag: the session really ends;
    // `onlyThisProgram` (ENDSESSION_CLOSEAPP): an installer or the Restart
    // Manager closes this program alone.
    void EndSession(bool sessionEnds, bool onlyThisProgram = false);
    void WriteStartupEntry();
    // The "Orvane" entries that start this program, from the user's Run key
    // and from the machine's when it may be written.
    void RemoveStartupEntries();
    void RemoveMachineStartupEntry();
    void TakeOverMachineStartupEntry();
    // At the end of the program: the start-up entry as the option says.
    void UpdateStartupEntry();

    // The screen: a new size or scale (WM_DISPLAYCHANGE, WM_DPICHANGED); a
    // desktop that comes back after a resume from sleep or a restart of
    // Explorer.
    void DisplayChange();
    void TimerScreenSettledTimer();
    void ShowWallpaperAgain();
    // WM_SETTINGCHANGE for the wallpaper (SPI_SETDESKWALLPAPER): whoever
    // changed it, the per-monitor object is asked again.
    void WallpaperSettingChanged();
    // WM_SETTINGCHANGE of any kind (a policy refresh sends "Policy") or
    // WM_WTSSESSION_CHANGE: whether the wallpaper may be changed is looked
    // at again; `wallpaperSetting` for SPI_SETDESKWALLPAPER.
    void SettingOrSessionChanged(bool wallpaperSetting);
    // The wallpaper prepared at the end of the last session, shown once
    // when the desktop may still show an older copy.
    void ShowWallpaperPreparedForSession();

    // Icon label colours.
    void SetIconTextTransparent(bool invalidate);
    void ApplyIconColors();
    // The labels as the chosen option wants them.
    void ApplyIconLabels();
    void TimerSetTransparencyTimer();
    void RadioButtonIconTransparencyClick();
    void RadioButtonAdaptativeColorClick();

    std::string FolderCaption(size_t count) const;
    // The caption while the count is not known yet.
    std::string FolderCaptionUncounted() const;

    // The table of the stored options, in the order start-up reads them.
    const std::vector<StoredOption>& StoredOptions() const { return storedOptions_; }

    // What the user does with a picture (the tray menu's and the full
    // list's): never show it again, or again; send it to the Recycle Bin
    // once asked (the folder scanned again after); open it with its
    // program; show it in its folder. The shell's calls run aside, their
    // failures told in an error box.
    void NeverShowPicture(const std::string& path);
    void ShowPictureAgain(const std::string& path);
    bool IsNeverShown(const std::string& path) const { return neverShown_.Contains(path); }
    void DeletePicture(const std::string& path);
    void OpenPicture(const std::string& path);
    void ShowPictureInFolder(const std::string& path);
    // The tray icon's tip: the picture, its folder and the next change,
    // unless a policy's refusal stands there.
    void UpdateTrayTip();

    // For reading only: what the program holds of the wallpaper shown and
    // of its collection, where no control shows it.
    // The picture the wallpaper was made from, "" before the first.
    const std::string& ShownPicture() const { return state.imagePath; }
    // The collection's pictures, sorted as the tray menu lists them.
    const std::vector<std::string>& CollectionPictures() const { return state.imagePaths; }

private:
    void BindEvents();
    // The tray menu's items that act on the picture shown (on each
    // monitor's, in submenus, with several).
    std::vector<MenuItem> PictureActionItems(bool noWallpaper);
    MenuItem PictureActionItem(TextId caption, bool noWallpaper, void (TFormMain::*action)(const std::string&));
    // The collection without the pictures never shown again.
    std::vector<std::string> ShowablePictures() const;
    void LoadNeverShown();
    void SaveNeverShown();
    // The list changed: the cycle and the menu follow it.
    void FollowNeverShown();
    // The monitors that show `path` get another picture at random.
    void ChangeAwayFrom(const std::string& path);
    // `call` on the shell, aside, then the task it gives back (if any) on
    // the window's thread; its error told with `failure`, naming the
    // picture.
    using ShellCall = std::function<std::function<void()>(FileShell&)>;
    void CallShellAside(const std::string& path, TextId failure, ShellCall call);
    void NoteNextChange();
    std::string NextChangeText();
    void ShowScanProgress(uint64_t scan, size_t found);
    void TakeScannedCollection(uint64_t scan, ScannedCollection& collection);
    void ShowFolderUnavailable();
    void WatchFolder(const std::string& folder, bool includeSubfolders);
    // The further folders' monitors: made anew for the folders in force,
    // held while a scan runs, started again after it, retried.
    void MakeMoreFolderWatches();
    void SetMoreFolderWatchesActive(bool active);
    void RetryFolderWatches();
    std::vector<std::unique_ptr<FolderMonitor>> moreFolderMonitors_;
    void ReadPictureSizesAside();
    void TakePictureSizes(const std::shared_ptr<PictureSizes>& sizes);
    // The shapes of the screens `count` random pictures go to.
    std::vector<Shape> ShapesOfScreens(size_t count) const;
    std::vector<std::string> TakeForScreens(size_t count, const std::vector<std::string>& passedOver);
    std::shared_ptr<PictureSizes> pictureSizes_;
    std::unordered_map<std::string, Dimensions> pictureDimensions_;
    bool pictureSizesAside_ = false;
    bool pictureSizesAgain_ = false;
    std::vector<std::unique_ptr<FolderMonitorPeer>> moreFolderPeers_;
    void ShowTrayIcon();
    // What start-up does once the collection is there (or its folder
    // counted as unavailable): the cycle, then the rest.
    void LoadCycleAtStartup();
    void FinishStartup();
    void ReadStoredSettings();
    std::vector<StoredOption> StoredOptionTable();
    const StoredOption& StoredOptionNamed(const std::string& name) const;
    // Writes what the window holds now for each option named.
    void StoreOptions(const std::vector<std::string>& names);
    void StoreOption(const std::string& name);
    void RestoreStoredValues(SettingsReader& reader);
    void RestoreIconLabelsOption(bool transparent);
    // Settings stored with the wrong type: reported in one box, then stored
    // again with the value the program took instead.
    void ReportWrongTypedSettings(const std::vector<std::string>& names);
    void EndChange(const ImageList* keptImages);
    ChangeScreen ScreenOfNow() const;
    void ShowChangeResult(const ChangeOptions& options, const ChangeScreen& screen, ChangeResult& result);
    bool IsFirstStart();
    bool StartupEntryStartsThisProgram(RegistryKey& run);
    void UseDefaultPicturesFolder();
    void SelectDisplayMode(bool tiled);
    void WriteTileWallPaper(bool tiled);
    void UseFolder(const std::string& folder);
    void SaveFolderHistory();
    void RestoreWallpaperScreen(SettingsReader& reader);
    bool DesktopShowsOurWallpaper();
    void ComposeForScreen();
    void ComposeShownPictureAgain();
    // The frame of a change: false when another runs, which then keeps this
    // one for after it.
    bool StartChange(ChangeDone done, const std::function<void()>& again);
    // A step of the change under way: `work` aside, then `next` on the
    // window's thread, true when it has shown the change's result (false:
    // it started another step); a failure of either ends the change.
    void ComposeAside(std::function<void()> work, std::function<bool()> next);
    void RunChangeStep(uint64_t generation, std::exception_ptr error);
    void FinishChange(bool shown);
    // The system refused the change's file: an error of the change.
    [[noreturn]] void ThrowWallpaperRefused() const;
    // Starts the download's bound when the change reads a cloud placeholder.
    void BoundDownloads(const std::vector<std::string>& pictures);
    // At the tray icon: the picture could not be had, the wallpaper stays.
    void TellPictureUnreadable(const std::string& picture);
    void CreateWallpaperFolder();
    // Ends the change under way where it is: its file as it was, its result
    // never shown, the change kept for after it forgotten.
    void StopChange();
    // The request of the change under way, stopped with it.
    CompositionRequest StoppableRequest(const ChangeOptions& options, const ChangeScreen& screen) const;
    // True while a change runs: `trigger` then runs once it has ended, in
    // place of one kept before, unless that one was a picture chosen in
    // the menu and this is not.
    bool KeptForAfterChange(std::function<void()> trigger, bool chosenPicture);
    // An automatic change: its error is reported once, not again at every
    // later change that fails the same way.
    void RunAutomaticChange(const std::function<void()>& change);
    // True while a policy fixes or forbids the wallpaper: no change is
    // composed. Said at the tray icon's tip and once in a balloon when it
    // starts, the tip given back when it ends.
    bool WallpaperRefused();
    // True when automatic work must wait for the user's full-screen work;
    // the wait is then started.
    bool WaitsForFullScreenWork();
    // The work a timer asks for; `evenInFullScreen` once the wait for the
    // full-screen work has lasted its longest.
    void ChangeOnTimer(bool evenInFullScreen);
    void CheckScreen(bool evenInFullScreen);
    void ChangeForNextSession();
    // A random change through `show`, given `count` pictures from the
    // cycle; a picture it cannot read gives its place to the next one.
    using ShowPictures = std::function<void(const std::vector<std::string>&, ChangeDone)>;
    struct RandomSearch;
    void ShowRandomPictures(size_t count, const ShowPictures& show);
    void TryRandomPictures(const std::shared_ptr<RandomSearch>& search, const ShowPictures& show);
    // A box of ours is open: a change asked for now is not made.
    bool ChangesHeldByBox();
    void ShowChosenPicture(const std::string& path, int x, int y, ChangeDone done);
    // `count` pictures from the cycle, stored on the computer while there
    // are any, and none of `excluded` while others are left; of those, none
    // of `passedOver` while the collection has others.
    // The pictures of the collection that are cloud placeholders.
    std::unordered_set<std::string> OnlineOnlyPictures() const;
    std::vector<std::string> TakeFromCycle(size_t count, const std::vector<std::string>& excluded = {},
                                           const std::vector<std::string>& passedOver = {});
    // The pictures of the wallpaper of now: one, or each monitor's.
    std::vector<std::string> CurrentWallpaperPictures() const;
    // After a change: the wallpaper it replaced joins the history, unless
    // the change went back to it.
    void RememberReplacedWallpaper(const std::vector<std::string>& replaced, bool steppedBack);
    void ShowWallpaperOf(const std::vector<std::string>& pictures, ChangeDone done);
    void StepBackThroughHistory();
    void DropRefusedStoredHotKeys();
    uint16_t& HotKeyAtom(HotKeyAction action);
    bool InFrench() const;
    std::string HotKeysRefusal(const std::vector<HotKey>& keys) const;
    bool QuickToCompose(const std::string& path);
    void LeaveIconLabelsToSystem();
    void CheckScreenAfterChange();
    void FollowNewWallpaper(const ChangeOptions& options, size_t monitorCount);
    void ForgetMonitorPictures();
    void ChangeEveryMonitorAtRandom(const std::vector<Monitor>& monitors, bool applyNow);
    std::vector<std::string> PicturesShownOn(const std::vector<Monitor>& monitors);
    using Compositions = std::shared_ptr<std::vector<Composition>>;
    // Called with the file each monitor was given ("" for each when the
    // span file was).
    using MonitorFilesComposed = std::function<void(const std::vector<std::string>& files)>;
    void ComposeMonitorWallpapers(const std::vector<Monitor>& monitors, const std::vector<std::string>& pictures,
                                  const ChangeOptions& options, const CompositionRequest& request, bool applyNow,
                                  const Compositions& compositions, const MonitorFilesComposed& composed);
    void ComposeSpan(const std::vector<Monitor>& monitors, const std::vector<std::string>& pictures,
                     const CompositionRequest& request, bool applyNow, const Compositions& compositions,
                     const MonitorFilesComposed& composed);
    void RecordMonitorPictures(const std::vector<Monitor>& monitors, const std::vector<std::string>& pictures,
                               const std::vector<std::string>& files);
    // Removes the monitors' files that no monitor shows as the program last
    // made it, trying by name those of the first `monitorsKnown`.
    void RemoveUnshownMonitorFiles(size_t monitorsKnown);
    void FollowMonitors(const std::vector<Monitor>& monitors);
    void ReapplyMonitorWallpapers();

    // The scans: the number of the newest asked for (an older one's result
    // is dropped), whether its result is still awaited, whether it has
    // been counted as unavailable meanwhile, and what it scans.
    uint64_t scanNumber_ = 0;
    bool scanUnderWay_ = false;
    bool scanOverdue_ = false;
    // "Change now" was asked for before the first collection came back.
    bool changeAfterScan_ = false;
    std::string scanFolder_;
    bool scanSubfolders_ = false;
    // Start-up waits for the first collection to load the cycle and to go
    // on; `firstStart_` is start-up's own.
    bool cycleAwaitsCollection_ = false;
    bool startupAwaitsCollection_ = false;
    bool firstStart_ = false;
    // The watched folder changed while a wallpaper change ran.
    bool folderChangedDuringChange_ = false;
    // The program leaves at an installer's request: nothing more is said.
    bool endedQuietly_ = false;
    // The machine's start-up entry that could not be removed has been told.
    bool machineStartupEntryTold_ = false;
    // A change going back through the history, which it does not lengthen.
    bool steppingBack_ = false;
    // The hot key dialog is open.
    bool choosingHotKeys_ = false;
    // The program's version, read at start-up, and its About box.
    FileVersion programVersion_{};
    AboutOrvane about_{{platform.aboutBox, platform.files, platform.application, platform.dialogs, platform.threads}};
    // The picture that made the last change fail, when one did.
    std::string unreadablePicture_;
    // Every picture found unreadable since the start, marked in the list.
    std::unordered_set<std::string> unreadablePictures_;
    // The full list: what its window calls, and where it was opened.
    std::shared_ptr<PictureListActions> fullListActions_;
    PictureListPlace fullListPlace_;
    void FillFullList();
    // After a scan, when the list is open: its rows rebuilt.
    void FollowCollectionInFullList();
    // The list's thumbnails (AskThumbnails), made aside one batch at a time (from the cache
    // when it has them); the rows last asked for wait behind the batch under
    // way, earlier requests being out of view by then.
    void MakeThumbnailsAside(std::vector<PictureList::Key> keys);
    std::shared_ptr<ThumbnailCache> thumbnailCache_;
    bool thumbnailsAside_ = false;
    std::optional<std::vector<PictureList::Key>> thumbnailsWaiting_;
    // Bumped each time the list's rows are made again: thumbnails of the
    // rows before are dropped.
    uint64_t fullListRowsMade_ = 0;
    // The change under way: its number (a result of another is dropped),
    // its stop, the tray icons it put aside, what follows it, the step
    // waiting for its work aside.
    uint64_t changeGeneration_ = 0;
    std::shared_ptr<std::atomic<bool>> changeStop_;
    const ImageList* changeKeptImages_ = nullptr;
    ChangeDone changeDone_;
    std::function<bool()> changeNextStep_;
    bool changeIsAutomatic_ = false;
    // The cloud placeholder the change under way downloads, if any; an
    // automatic change stopped on one since the last picture shown, told
    // once.
    std::string changeDownload_;
    bool downloadStopTold_ = false;
    // What the last look at the policies and the session found.
    WallpaperRefusal wallpaperRefusal_;
    // Inside RunAutomaticChange, whose errors are told once.
    bool insideAutomaticChange_ = false;
    // The change asked for during another, and whether it is a picture
    // chosen in the menu.
    std::function<void()> keptTrigger_;
    bool keptTriggerIsChoice_ = false;
    // The end of the session composes on the window's thread: Windows may
    // end the process as soon as the message is answered.
    bool composeInline_ = false;
    // Start-up has put the stored options into the window: from now on a
    // change of one acts on the wallpaper shown.
    bool optionsInForce_ = false;
    // Where the window was left on each monitor, the latest first.
    std::vector<WindowPlace> windowPlaces_;
    // The window is on the screen.
    bool windowShown_ = false;
    std::vector<StoredOption> storedOptions_;
    // The pictures never to be shown again.
    NeverShown neverShown_;
    // When the automatic change comes next (Clock::Milliseconds).
    uint64_t nextChangeAt_ = 0;
};

}  // namespace orvane
