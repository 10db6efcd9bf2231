// Start-up of the main window: caption, language, texts, paths, settings,
// desktop style, collection and its cycle, tray icon and hot keys, in this order.

#include <functional>

#include "app/form_main.h"
#include "app/stored/stored_names.h"
#include "desktop/own_files.h"
#include "desktop/wallpaper_values.h"
#include "base/paths.h"
#include "base/error.h"

namespace orvane {
namespace {

std::string VersionCaption(const FileVersion& version) { return "Orvane " + VersionNumber(version); }

}  // namespace

void TFormMain::FormCreate() {
    programVersion_ = platform.folders.GetFileVersion(platform.folders.ExecutablePath());
    form.SetCaption(VersionCaption(programVersion_));
    texts.SelectLanguage(platform.locale.UserDefaultLanguage());
    ApplyInterfaceTexts();
    form.AddSystemMenuCommand(texts.Text(TextId::AboutOrvaneSystemMenu), [this] { ShowAboutBox(); });

    state.windowsDir = platform.folders.WindowsDirectory();
    state.wallpaperBmpPath = WallpaperFilePath(platform.folders.LocalAppDataFolder(), state.windowsDir);
    state.imagesDir = state.windowsDir;
    state.randomPick = RandomPick(static_cast<uint32_t>(platform.clock.ClockTicks()));

    helpFile = FolderWithSeparatorOf(platform.folders.ExecutablePath()) + "OrvaneBg.chm";

    const bool firstStart = IsFirstStart();
    if (firstStart) UseDefaultPicturesFolder();
    ReadStoredSettings();
    TakeOverMachineStartupEntry();
    RemoveLeftoverTemporaryOwnFiles(state.wallpaperBmpPath);
    RemoveUnshownMonitorFiles(state.monitorPictures.size());
    cycleAndHistory.LoadHistory();
    LoadNeverShown();

    if (desktopWallpaper.Tiled()) RadioButtonTiled.SetChecked(true);

    // The folder is scanned aside: the program is in the tray meanwhile,
    // with the fixed commands of its menu, and the rest of the start-up
    // follows the scan's result (or the folder found unavailable).
    firstStart_ = firstStart;
    cycleAwaitsCollection_ = true;
    startupAwaitsCollection_ = true;
    GroupBoxImageFolder.SetCaption(FolderCaptionUncounted());
    LoadImageFolder(state.imagesDir, CheckBoxIncSubFolders.Checked());
    if (startupAwaitsCollection_) {
        RebuildTrayMenu();
        ShowTrayIcon();
    }
}

// The cycle read with the pictures it orders, once they are known.
void TFormMain::LoadCycleAtStartup() {
    if (!cycleAwaitsCollection_) return;
    cycleAwaitsCollection_ = false;
    cycleAndHistory.LoadCycle(ShowablePictures());
}

// A window the user opened from the tray while the folder was scanned
// stays where it is and as it is.
void TFormMain::FinishStartup() {
    if (!startupAwaitsCollection_) return;
    startupAwaitsCollection_ = false;
    optionsInForce_ = true;
    if (!windowShown_) RestoreWindowPlace();

    ShowTrayIcon();

    RegisterHotKeys();
    ShowWallpaperPreparedForSession();
    // The screen may have changed while the program was not running (a
    // laptop docked while it was off): looked at once the session settles.
    if (state.wallpaperScreenWidth != 0) DisplayChange();
    // A first start shows the options, so that the user sees the program
    // (Windows 11 puts a new tray icon out of sight) and can pick a folder.
    if (windowShown_) return;
    if (firstStart_)
        FormRestore();
    else
        FormMinimize();
}

void TFormMain::ShowTrayIcon() {
    if (NotifyIcon.Active()) return;
    NotifyIcon.SetActive(true);
    UpdateTrayTip();
    WallpaperRefused();
}

// No settings key yet: this user starts the program for the first time. A
// key that cannot be opened is reported when the settings are read.
bool TFormMain::IsFirstStart() {
    try {
        return !platform.registry.OpenKey(RegistryRoot::CurrentUser, kSettingsKeyPath, false);
    } catch (const Error&) {
        return false;
    }
}

// The user's Pictures folder when there is one, kept as the chosen folder
// so that later starts go on with it; the Windows directory otherwise.
void TFormMain::UseDefaultPicturesFolder() {
    const std::string pictures = platform.folders.PicturesFolder();
    if (pictures.empty() || !platform.files.DirectoryExists(pictures)) return;
    state.imagesDir = pictures;
    try {
        settings.Write(stored::kPicturesFolder, pictures);
    } catch (const Error& error) {
        platform.dialogs.ShowError(error.what());
    }
}

// Reads the settings in their table order. A value stored with the wrong
// type, a key that cannot be opened or a value that cannot be written back
// is reported by name and skipped: its control keeps its state and the
// start-up goes on, so that the settings never leave the program without
// its tray icon and hot keys. The values of the wrong type are named
// together in one box.
void TFormMain::ReadStoredSettings() {
    auto reporting = [this](const std::function<void()>& action) {
        try {
            action();
        } catch (const Error& error) {
            platform.dialogs.ShowError(error.what());
        }
    };
    std::unique_ptr<RegistryKey> key;
    reporting([&] { key = settings.Open(); });
    if (key) {
        SettingsReader reader(*key, platform.dialogs, platform.log);
        RestoreStoredValues(reader);
        reporting([&] { ReportWrongTypedSettings(reader.WrongTyped()); });
    }
    reporting([&] { EditMinutesChange(); });
    reporting([&] { CheckBoxChangeOnTimerClick(); });
}

void TFormMain::RestoreIconLabelsOption(bool transparent) {
    RadioButtonIconTransparency.SetChecked(transparent);
    RadioButtonAdaptativeColor.SetChecked(!transparent);
    if (RadioButtonIconTransparency.Checked()) {
        SetIconTextTransparent(true);
        TimerSetTransparency.SetEnabled(true);
    } else {
        ApplyIconColors();
    }
}

void TFormMain::ApplyInterfaceTexts() {
    const std::pair<Control*, TextId> captions[] = {
        {&ButtonMinimize, TextId::MinimizeButton},
        {&ButtonQuit, TextId::QuitButton},
        {&GroupBoxImageDisplay, TextId::ImageDisplayGroup},
        {&GroupBoxImageSize, TextId::ImageSizeGroup},
        {&GroupBoxImageChange, TextId::AutomaticChangeGroup},
        {&GroupBoxIconText, TextId::IconTextGroup},
        {&GroupBoxImageFolder, TextId::ImageFolderGroup},
        {&RadioButtonCentered, TextId::Centered},
        {&RadioButtonTiled, TextId::Tiled},
        {&CheckBoxDisableThumbnail, TextId::DisableThumbnail},
        {&CheckBoxAuto, TextId::AutoMode},
        {&CheckBoxShrinkToScreen, TextId::ShrinkToScreen},
        {&CheckBoxEnlargeToScreen, TextId::EnlargeToScreen},
        {&CheckBoxHQStretch, TextId::HighQualityResampling},
        {&CheckBoxNoBorders, TextId::AvoidBorders},
        {&CheckBoxChangeOnTimer, TextId::ChangeEvery},
        {&CheckBoxChangeAtStartup, TextId::ChangeAtStartup},
        {&CheckBoxNotOnBattery, TextId::NotOnBattery},
        {&LabelMinutes, TextId::Minutes},
        {&RadioButtonIconTransparency, TextId::Transparent},
        {&RadioButtonAdaptativeColor, TextId::AdaptiveColor},
        {&CheckBoxIncSubFolders, TextId::IncludeSubfolders},
        {&ButtonBrowse, TextId::Browse},
        {&ButtonMoreFolders, TextId::MoreFolders},
        {&CheckBoxFitScreenShape, TextId::FitScreenShape},
        {&LabelFreeware, TextId::Freeware},
        {&LabelCopyright, TextId::Copyright},
        {&StaticTextAuthor, TextId::Author},
        {&StaticTextWebsite, TextId::Website},
        {&ButtonHelp, TextId::Help},
        {&LabelNoPictures, TextId::NoPicturesInFolder},
    };
    for (const auto& [control, text] : captions) control->SetCaption(texts.Text(text));

    const std::pair<Control*, TextId> hints[] = {
        {&ButtonMinimize, TextId::MinimizeHint},
        {&ButtonQuit, TextId::QuitHint},
        {&RadioButtonCentered, TextId::CenteredHint},
        {&RadioButtonTiled, TextId::TiledHint},
        {&CheckBoxDisableThumbnail, TextId::DisableThumbnailHint},
        {&CheckBoxAuto, TextId::AutoModeHint},
        {&CheckBoxShrinkToScreen, TextId::ShrinkToScreenHint},
        {&CheckBoxEnlargeToScreen, TextId::EnlargeToScreenHint},
        {&CheckBoxHQStretch, TextId::HighQualityResamplingHint},
        {&CheckBoxNoBorders, TextId::AvoidBordersHint},
        {&EditMinutes, TextId::MinutesHint},
        {&CheckBoxChangeOnTimer, TextId::ChangeEveryHint},
        {&CheckBoxChangeAtStartup, TextId::ChangeAtStartupHint},
        {&CheckBoxNotOnBattery, TextId::NotOnBatteryHint},
        {&RadioButtonIconTransparency, TextId::TransparentHint},
        {&RadioButtonAdaptativeColor, TextId::AdaptiveColorHint},
        {&CheckBoxIncSubFolders, TextId::IncludeSubfoldersHint},
        {&ComboBoxImageFolder, TextId::ImageFolderHint},
        {&ButtonBrowse, TextId::BrowseHint},
        {&ButtonMoreFolders, TextId::MoreFoldersHint},
        {&CheckBoxFitScreenShape, TextId::FitScreenShapeHint},
        {&StaticTextAuthor, TextId::AuthorHint},
        {&StaticTextWebsite, TextId::WebsiteHint},
        {&ButtonHelp, TextId::HelpHint},
    };
    for (const auto& [control, text] : hints) control->SetHint(texts.Text(text));
}

}  // namespace orvane
