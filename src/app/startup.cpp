// Start-up of the main window: caption, language, texts, paths, settings,
// desktop style, collection and its cycle, tray icon and hot keys, in this order.

#include <functional>

#include "app/form_main.h"
#include "desktop/own_files.h"
#include "desktop/wallpaper_values.h"
#include "base/error.h"
#include "base/paths.h"

namespace orvane {
namespace {

std::string VersionCaption(const FileVersion& version) {
    return "Orvane " + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.release) + "." + std::to_string(version.build);
}

}  // namespace

void TFormMain::FormCreate() {
    form.SetCaption(VersionCaption(platform.folders.GetFileVersion(platform.folders.ExecutablePath())));
    texts.SelectLanguage(platform.locale.UserDefaultLanguage());
    state.languageBase = texts.LanguageBase();
    ApplyInterfaceTexts();

    state.windowsDir = platform.folders.WindowsDirectory();
    state.wallpaperBmpPath = WallpaperFilePath(platform.folders.LocalAppDataFolder(), state.windowsDir);
    state.imagesDir = state.windowsDir;

    state.imageCaptions.clear();
    state.imagePaths.clear();
    state.imageOnlineOnly.clear();
    state.scanEntries.clear();
    state.thumbnailBitmap = Bitmap();
    state.thumbnailShown = false;
    state.changeInProgress = false;
    state.wallpaperScreenWidth = 0;
    state.wallpaperScreenHeight = 0;
    state.monitorPictures.clear();
    state.monitorFilesShown = false;
    state.wallpaperValueOfOurMonitorFiles.reset();
    state.samePictureOnEveryMonitor = false;
    state.hotKeys = DefaultHotKeys();
    state.wallpaperHistory = WallpaperHistory();
    state.randomPick = RandomPick(static_cast<uint32_t>(platform.clock.ClockTicks()));

    helpFile = FolderWithSeparatorOf(platform.folders.ExecutablePath()) + "OrvaneBg.chm";

    const bool firstStart = IsFirstStart();
    if (firstStart) UseDefaultPicturesFolder();
    ReadStoredSettings();
    RemoveLeftoverTemporaryOwnFiles(state.wallpaperBmpPath);
    LoadWallpaperHistory();

    bool tiled = false;
    if (auto desktop = platform.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, false))
        if (desktop->ValueExists("TileWallPaper")) tiled = desktop->ReadString("TileWallPaper") != "0";
    if (tiled) RadioButtonTiled.SetChecked(true);

    LoadImageFolder(state.imagesDir, CheckBoxIncSubFolders.Checked());
    LoadPictureCycle();
    optionsInForce_ = true;
    RestoreWindowPlace();

    NotifyIcon.SetActive(true);
    NotifyIcon.SetHint(texts.Text(43));

    RegisterHotKeys();
    ShowWallpaperPreparedForSession();
    // The screen may have changed while the program was not running (a
    // laptop docked while it was off): looked at once the session settles.
    if (state.wallpaperScreenWidth != 0) DisplayChange();
    // A first start shows the options, so that the user sees the program
    // (Windows 11 puts a new tray icon out of sight) and can pick a folder.
    if (firstStart)
        FormRestore();
    else
        FormMinimize();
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
        settings.Write("ImagesDir", pictures);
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
    wrongTypedSettings_.clear();
    if (key) RestoreStoredValues(*key);
    reporting([&] { ReportWrongTypedSettings(); });
    reporting([&] { EditMinutesChange(); });
    reporting([&] { CheckBoxChangeOnTimerClick(); });
}

void TFormMain::RestoreStoredValues(RegistryKey& stored) {
    RegistryKey* const key = &stored;
    auto restore = [&](const char* name, const std::function<void()>& apply) {
        try {
            if (key->ValueExists(name)) apply();
        } catch (const InvalidValueType& error) {
            wrongTypedSettings_.push_back(error.valueName);
        } catch (const Error& error) {
            platform.dialogs.ShowError(error.what());
        }
    };
    auto restoreCheckBox = [&](CheckBox& box) {
        restore(box.Name().c_str(), [&] { box.SetChecked(key->ReadBool(box.Name())); });
    };

    restore("ImagesDir", [&] {
        // Kept even when it is not there: a network drive not reconnected
        // yet or a USB drive not plugged in; it loads when it appears.
        const std::string folder = key->ReadString("ImagesDir");
        if (!folder.empty()) state.imagesDir = folder;
    });
    restore("ImagePath", [&] { state.imagePath = key->ReadString("ImagePath"); });
    restore("IconTextColor", [&] { state.iconTextColor = ColorRef(key->ReadInteger("IconTextColor")); });
    restore("IconBackgroundColor",
            [&] { state.iconBackgroundColor = ColorRef(key->ReadInteger("IconBackgroundColor")); });
    RestoreWallpaperScreen(*key);
    restore("WindowPlaces", [&] { windowPlaces_ = DecodeWindowPlaces(key->ReadString("WindowPlaces")); });
    RestoreHotKeys(*key);
    restore("SamePictureOnEveryMonitor",
            [&] { state.samePictureOnEveryMonitor = key->ReadBool("SamePictureOnEveryMonitor"); });
    for (CheckBox* box : {&CheckBoxDisableThumbnail, &CheckBoxAuto, &CheckBoxShrinkToScreen,
                          &CheckBoxEnlargeToScreen, &CheckBoxHQStretch, &CheckBoxNoBorders})
        restoreCheckBox(*box);
    restore("RadioButtonIconTransparency", [&] {
        const bool transparent = key->ReadBool("RadioButtonIconTransparency");
        RadioButtonIconTransparency.SetChecked(transparent);
        RadioButtonAdaptativeColor.SetChecked(!transparent);
        if (RadioButtonIconTransparency.Checked()) {
            SetIconTextTransparent(true);
            TimerSetTransparency.SetEnabled(true);
        } else {
            ApplyIconColors();
        }
    });
    restoreCheckBox(CheckBoxChangeAtStartup);
    restoreCheckBox(CheckBoxChangeOnTimer);
    restore("EditMinutes", [&] { UpDownMinutes.SetPosition(key->ReadInteger("EditMinutes")); });
    restoreCheckBox(CheckBoxIncSubFolders);
    RestoreFolderHistory(*key);
}

void TFormMain::ApplyInterfaceTexts() {
    const std::pair<Control*, int> captions[] = {
        {&ButtonMinimize, 1},           {&ButtonQuit, 2},
        {&GroupBoxImageDisplay, 3},     {&GroupBoxImageSize, 4},
        {&GroupBoxImageChange, 5},      {&GroupBoxIconText, 6},
        {&GroupBoxImageFolder, 7},      {&RadioButtonCentered, 8},
        {&RadioButtonTiled, 9},         {&CheckBoxDisableThumbnail, 54},
        {&CheckBoxAuto, 10},            {&CheckBoxShrinkToScreen, 11},
        {&CheckBoxEnlargeToScreen, 12}, {&CheckBoxHQStretch, 13},
        {&CheckBoxNoBorders, 52},       {&CheckBoxChangeOnTimer, 14},
        {&CheckBoxChangeAtStartup, 15}, {&LabelMinutes, 16},
        {&RadioButtonIconTransparency, 17}, {&RadioButtonAdaptativeColor, 18},
        {&CheckBoxIncSubFolders, 19},   {&ButtonBrowse, 20},
        {&LabelFreeware, 21},           {&LabelCopyright, 22},
        {&StaticTextAuthor, 23},        {&StaticTextWebsite, 24},
        {&ButtonHelp, 46},             {&LabelNoPictures, 79},
    };
    for (const auto& [control, text] : captions) control->SetCaption(texts.Text(text));

    const std::pair<Control*, int> hints[] = {
        {&ButtonMinimize, 25},           {&ButtonQuit, 26},
        {&RadioButtonCentered, 27},      {&RadioButtonTiled, 28},
        {&CheckBoxDisableThumbnail, 55}, {&CheckBoxAuto, 29},
        {&CheckBoxShrinkToScreen, 30},   {&CheckBoxEnlargeToScreen, 31},
        {&CheckBoxHQStretch, 32},        {&CheckBoxNoBorders, 53},
        {&EditMinutes, 33},              {&CheckBoxChangeOnTimer, 34},
        {&CheckBoxChangeAtStartup, 35},  {&RadioButtonIconTransparency, 36},
        {&RadioButtonAdaptativeColor, 37}, {&CheckBoxIncSubFolders, 38},
        {&ComboBoxImageFolder, 39},      {&ButtonBrowse, 40},
        {&StaticTextAuthor, 41},         {&StaticTextWebsite, 42},
        {&ButtonHelp, 72},
    };
    for (const auto& [control, text] : hints) control->SetHint(texts.Text(text));
}

}  // namespace orvane
