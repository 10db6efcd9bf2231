#include <ostream>
#include <string>

#include "support/case_names.h"
#include "support/main_window_fixture.h"

namespace orvane {
namespace {

using StartUp = MainWindowTest;

TEST_F(StartUp, FirstStartCreatesTheKeyStoresTheTimerSwitchAndShowsTheOptions) {
    TFormMain& form = Start();
    EXPECT_EQ(form.form.Caption(), "Orvane 1.2.3.4");
    EXPECT_TRUE(registry.HasKey(kUser, kKey));
    EXPECT_EQ(registry.ValueNames(kUser, kKey), (std::vector<std::string>{"CheckBoxChangeOnTimer"}));
    EXPECT_EQ(registry.GetDword(kUser, kKey, "CheckBoxChangeOnTimer"), 1u);
    EXPECT_TRUE(form.TimerChangeWallPaper.Enabled());
    EXPECT_EQ(form.TimerChangeWallPaper.Interval(), 1800000u);
    EXPECT_TRUE(form.NotifyIcon.Active());
    EXPECT_EQ(TipFirstLine(form), "Click the icon with the right button...");
    EXPECT_EQ(form.NotifyIcon.Images(), &form.ImageListTray);
    EXPECT_TRUE(hotKeys.IsRegistered(kVirtualKeyF7));
    EXPECT_TRUE(hotKeys.IsRegistered(kVirtualKeyF8));
    // Shown once, so that a new user sees the program beside its tray icon.
    EXPECT_TRUE(application.visible);
    EXPECT_EQ(application.calls.back(), "show");
    // The labels are left alone although the transparent mode is checked.
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_FALSE(form.TimerSetTransparency.Enabled());
    EXPECT_EQ(ShownFolder(form), windowsDir);
    EXPECT_EQ(form.state.wallpaperBmpPath, WallpaperFile());
    EXPECT_EQ(form.helpFile, "C:\\Program Files\\Orvane\\OrvaneBg.chm");
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(StartUp, FirstStartTakesTheUsersPicturesFolderAndKeepsItForLaterStartsWhichHideInTheTray) {
    files.AddFolder(system.picturesFolder);
    const std::string picture = WritePicture("holiday.bmp", 300, 300, 0, system.picturesFolder);
    WritePicture("system.bmp", 300, 300, 0);  // in the Windows directory
    TFormMain& first = Start();
    EXPECT_EQ(ShownFolder(first), system.picturesFolder);
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagesDir"), system.picturesFolder);
    EXPECT_EQ(CollectionPictures(first), (std::vector<std::string>{picture}));
    EXPECT_EQ(first.ComboBoxImageFolder.Text(), system.picturesFolder);
    EXPECT_TRUE(application.visible);

    application.calls.clear();
    TFormMain& later = Start();
    EXPECT_EQ(ShownFolder(later), system.picturesFolder);
    EXPECT_FALSE(application.visible);
    EXPECT_EQ(application.calls.back(), "hide");
}

TEST_F(StartUp, FirstStartWithoutAPicturesFolderUsesTheWindowsDirectoryAndStoresNoFolder) {
    system.picturesFolder.clear();
    EXPECT_EQ(ShownFolder(Start()), windowsDir);
    EXPECT_FALSE(registry.Has(kUser, kKey, "ImagesDir"));

    system.picturesFolder = "C:\\Users\\Ann\\Pictures";  // named by the system, but gone
    registry = InMemoryRegistry();
    EXPECT_EQ(ShownFolder(Start()), windowsDir);
    EXPECT_FALSE(registry.Has(kUser, kKey, "ImagesDir"));
}

TEST_F(StartUp, ChoosesFrenchForEveryFrenchSpeakingCountryAndEnglishOtherwise) {
    for (uint16_t language : {0x040C, 0x0C0C, 0x080C}) {
        system.userDefaultLanguage = language;
        EXPECT_EQ(Start().ButtonQuit.Caption(), "&Quitter") << std::hex << language;
        EXPECT_EQ(window->GroupBoxImageFolder.Caption(), "Dossier contenant les papiers peints (0)");
    }
    for (uint16_t language : {0x0409, 0x0407, 0x0C0A, 0x0411}) {
        system.userDefaultLanguage = language;
        EXPECT_EQ(Start().ButtonQuit.Caption(), "&Quit") << std::hex << language;
        // The help button speaks the language too, its tooltip with it.
        EXPECT_EQ(window->ButtonHelp.Caption(), "&Help");
        EXPECT_EQ(window->ButtonHelp.Hint(), "Show the program's help");
    }
}

TEST_F(StartUp, RestoresEveryStoredOptionAndWritesChangedOnesBack) {
    files.AddFolder("D:\\Pictures");
    registry.PutString(kUser, kKey, "ImagesDir", "D:\\Pictures");
    registry.PutString(kUser, kKey, "ImagePath", "D:\\Pictures\\a.jpg");
    registry.PutDword(kUser, kKey, "IconTextColor", 0xFFFFFF);
    registry.PutDword(kUser, kKey, "IconBackgroundColor", 0x1E140A);
    for (const char* name : {"CheckBoxAuto", "CheckBoxShrinkToScreen", "CheckBoxEnlargeToScreen", "CheckBoxHQStretch",
                             "CheckBoxNoBorders", "CheckBoxChangeAtStartup", "CheckBoxChangeOnTimer"})
        registry.PutDword(kUser, kKey, name, 0);
    registry.PutDword(kUser, kKey, "CheckBoxDisableThumbnail", 7);  // any non-zero value is true
    registry.PutDword(kUser, kKey, "EditMinutes", 45);

    TFormMain& form = Start();
    EXPECT_EQ(ShownFolder(form), "D:\\Pictures");
    EXPECT_EQ(ShownPicture(form), "D:\\Pictures\\a.jpg");
    EXPECT_EQ(form.state.iconTextColor, 0xFFFFFFu);
    EXPECT_EQ(form.state.iconBackgroundColor, 0x1E140Au);
    for (CheckBox* box : {&form.CheckBoxAuto, &form.CheckBoxShrinkToScreen, &form.CheckBoxEnlargeToScreen,
                          &form.CheckBoxHQStretch, &form.CheckBoxNoBorders, &form.CheckBoxChangeAtStartup,
                          &form.CheckBoxChangeOnTimer})
        EXPECT_FALSE(box->Checked()) << box->Name();
    EXPECT_TRUE(form.CheckBoxDisableThumbnail.Checked());
    EXPECT_EQ(registry.GetDword(kUser, kKey, "CheckBoxDisableThumbnail"), 1u);  // written back by its handler
    EXPECT_EQ(form.EditMinutes.Text(), "45");
    EXPECT_EQ(form.TimerChangeWallPaper.Interval(), 45u * 60000u);
    EXPECT_FALSE(form.TimerChangeWallPaper.Enabled());
    EXPECT_EQ(form.NotifyIcon.Images(), &form.ImageListTrayGreyed);
    EXPECT_EQ(form.ComboBoxImageFolder.Text(), "D:\\Pictures");
    EXPECT_TRUE(form.DiscMonitor.Active());
    EXPECT_EQ(form.DiscMonitor.Directory(), "D:\\Pictures");
}

TEST_F(StartUp, KeepsTheStoredFolderWhenItIsNotThereYet) {
    registry.PutString(kUser, kKey, "ImagesDir", "D:\\Deleted");
    EXPECT_EQ(ShownFolder(Start()), "D:\\Deleted");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StartUp, RefusesStoredSubfoldersForTheWindowsDirectoryWithTheWarning) {
    registry.PutDword(kUser, kKey, "CheckBoxIncSubFolders", 1);
    TFormMain& form = Start();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].rfind("The subfolders from the Windows folder", 0), 0u);
    EXPECT_FALSE(form.CheckBoxIncSubFolders.Checked());
    EXPECT_EQ(registry.GetDword(kUser, kKey, "CheckBoxIncSubFolders"), 0u);
}

struct MinutesCase {
    uint32_t stored;
    const char* shown;
    uint32_t interval;
};

void PrintTo(const MinutesCase& c, std::ostream* os) {
    *os << "stored " << c.stored << " -> shown " << ::testing::PrintToString(c.shown) << ", interval " << c.interval
        << " ms";
}

class StoredMinutes : public MainWindowTest, public ::testing::WithParamInterface<MinutesCase> {};

TEST_P(StoredMinutes, AreKeptWithinTheSpinButtonsRange) {
    registry.PutDword(kUser, kKey, "EditMinutes", GetParam().stored);
    TFormMain& form = Start();
    EXPECT_EQ(form.EditMinutes.Text(), GetParam().shown);
    EXPECT_EQ(form.UpDownMinutes.Position(), std::stoi(GetParam().shown));
    EXPECT_EQ(form.TimerChangeWallPaper.Interval(), GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredMinutes,
                         ::testing::Values(MinutesCase{0, "1", 60000}, MinutesCase{500, "500", 30000000},
                                           MinutesCase{35791, "35791", 2147460000u},
                                           MinutesCase{35792, "35791", 2147460000u},
                                           MinutesCase{30, "30", 1800000}, MinutesCase{1, "1", 60000},
                                           MinutesCase{0xFFFFFFFF, "1", 60000}),
                         [](const ::testing::TestParamInfo<MinutesCase>& info) {
                             return "Stored" + std::to_string(info.param.stored);
                         });

struct TileCase {
    const char* stored;  // nullptr: no value
    bool tiled;
};

void PrintTo(const TileCase& c, std::ostream* os) {
    *os << "TileWallPaper " << (c.stored ? ::testing::PrintToString(c.stored) : "absent") << " -> "
        << (c.tiled ? "tiled" : "centred");
}

class StoredTiling : public MainWindowTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(StoredTiling, SelectsTheModeAndReappliesTheCurrentWallpaperByNameWhenTiled) {
    if (GetParam().stored) registry.PutString(kUser, kDesktop, "TileWallPaper", GetParam().stored);
    registry.PutString(kUser, kDesktop, "WallPaper", "D:\\Mine.bmp");
    registry.PutString(kUser, kDesktop, "WallpaperStyle", "10");
    TFormMain& form = Start();
    EXPECT_EQ(form.RadioButtonTiled.Checked(), GetParam().tiled);
    EXPECT_EQ(form.RadioButtonCentered.Checked(), !GetParam().tiled);
    if (GetParam().tiled) {
        EXPECT_EQ(registry.GetString(kUser, kDesktop, "TileWallPaper"), "1");
        EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallpaperStyle"), "0");
        EXPECT_EQ(desktop.calls, (std::vector<std::string>{"spi:D:\\Mine.bmp"}));
    } else {
        EXPECT_TRUE(desktop.calls.empty());
        EXPECT_EQ(registry.Has(kUser, kDesktop, "TileWallPaper"), GetParam().stored != nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StoredTiling,
                         ::testing::Values(TileCase{nullptr, false}, TileCase{"0", false}, TileCase{"1", true},
                                           TileCase{"2", true}, TileCase{"", true}),
                         [](const ::testing::TestParamInfo<TileCase>& info) {
                             return info.param.stored ? "Stored" + test::CaseName(info.param.stored)
                                                      : std::string("NoValue");
                         });

TEST_F(StartUp, ReportsAValueOfTheWrongTypeByNameAndGoesOn) {
    registry.PutString(kUser, kKey, "IconTextColor", "white");
    registry.PutDword(kUser, kKey, "CheckBoxAuto", 0);
    TFormMain& form = Start();
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_NE(dialogs.errors[0].find("IconTextColor"), std::string::npos);
    EXPECT_EQ(form.state.iconTextColor, 0u);
    EXPECT_FALSE(form.CheckBoxAuto.Checked());  // later values still restored
    EXPECT_TRUE(form.NotifyIcon.Active());
    EXPECT_TRUE(hotKeys.IsRegistered(kVirtualKeyF8));
}

TEST_F(StartUp, AppliesTheStoredLabelModeOnly) {
    registry.PutDword(kUser, kKey, "RadioButtonIconTransparency", 0);
    registry.PutDword(kUser, kKey, "IconBackgroundColor", 0x1E140A);
    TFormMain& form = Start();
    EXPECT_TRUE(form.RadioButtonAdaptativeColor.Checked());
    EXPECT_FALSE(form.RadioButtonIconTransparency.Checked());
    EXPECT_FALSE(form.TimerSetTransparency.Enabled());
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"background:1971210", "background:1971210"}));
}

TEST_F(StartUp, AppliesTheTransparentModeWhenStoredTrue) {
    registry.PutDword(kUser, kKey, "RadioButtonIconTransparency", 1);
    registry.PutDword(kUser, kKey, "IconTextColor", 0xFFFFFF);
    TFormMain& form = Start();
    EXPECT_TRUE(form.TimerSetTransparency.Enabled());
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"labels:16777215:1"}));
}

TEST_F(StartUp, RestoresTheFolderHistoryOldestFirstAndSelectsTheCurrentFolder) {
    files.AddFolder("D:\\B");
    registry.PutString(kUser, kKey, "ImagesDir", "D:\\B");
    registry.PutString(kUser, kKey, "ComboBoxImageFolder0", "D:\\B");
    registry.PutString(kUser, kKey, "ComboBoxImageFolder1", "D:\\A");
    registry.PutString(kUser, kKey, "ComboBoxImageFolder2", "");
    registry.PutString(kUser, kKey, "ComboBoxImageFolder9", "D:\\Old");
    TFormMain& form = Start();
    EXPECT_EQ(form.ComboBoxImageFolder.Items(), (std::vector<std::string>{"D:\\Old", "D:\\A", "D:\\B"}));
    EXPECT_EQ(form.ComboBoxImageFolder.ItemIndex(), 2);
}

class OptionControls : public MainWindowTest {};

TEST_F(OptionControls, RunTheirHandlersOnChangesOnlyAndRadioButtonsOnlyWhenChecked) {
    TFormMain& form = Start();
    desktop.calls.clear();
    form.CheckBoxAuto.SetChecked(true);  // already checked: nothing
    EXPECT_FALSE(registry.Has(kUser, kKey, "CheckBoxAuto"));
    form.CheckBoxAuto.UserClick();
    EXPECT_EQ(registry.GetDword(kUser, kKey, "CheckBoxAuto"), 0u);

    form.RadioButtonCentered.SetChecked(true);  // already checked: nothing
    EXPECT_TRUE(desktop.calls.empty());
    form.RadioButtonTiled.UserClick();
    EXPECT_FALSE(form.RadioButtonCentered.Checked());
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "TileWallPaper"), "1");
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallpaperStyle"), "0");
    form.RadioButtonTiled.SetChecked(false);  // unchecking runs nothing
    // No wallpaper known yet: the call names none rather than asking for
    // the system's default one.
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"spi:"}));
}

class WindowAndTray : public MainWindowTest {};

TEST_F(WindowAndTray, ClosingHidesTheWindowAndOnlyQuitEndsTheProgram) {
    TFormMain& form = Start();
    form.FormRestore();
    EXPECT_TRUE(application.visible);
    EXPECT_FALSE(form.form.OnCloseQuery());
    EXPECT_FALSE(application.visible);
    EXPECT_FALSE(application.terminated);
    form.ButtonQuitClick();
    EXPECT_TRUE(application.terminated);
}

TEST_F(WindowAndTray, ShutdownReleasesTheHotKeysAndWritesTheQuotedStartupEntry) {
    TFormMain& form = Start();
    form.FormDestroy();
    EXPECT_FALSE(hotKeys.IsRegistered(kVirtualKeyF7));
    EXPECT_FALSE(hotKeys.IsRegistered(kVirtualKeyF8));
    EXPECT_EQ(registry.GetString(kUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Orvane"),
              "\"C:\\Program Files\\Orvane\\Orvane.exe\"");
}

TEST_F(WindowAndTray, ShutdownWritesTheStartupEntryForTheUserWhenTheMachineKeyIsClosed) {
    registry.MakeUncreatable(RegistryRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    Start().FormDestroy();
    EXPECT_EQ(registry.GetString(kUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Orvane"),
              "\"C:\\Program Files\\Orvane\\Orvane.exe\"");
    EXPECT_TRUE(dialogs.errors.empty());
}

// The entry is the user's own, whoever runs the program: a machine-wide
// entry for this program is removed when the key may be changed and left
// otherwise; other programs' entries in the machine's key stay.
struct StartupEntryCase {
    const char* name;
    const char* machineEntry;  // nullptr: none
    bool machineReadOnly;
    const char* userEntry;  // nullptr: none
    const char* machineAfter;
    const char* userAfter;
};

void PrintTo(const StartupEntryCase& c, std::ostream* os) {
    const auto entry = [](const char* value) { return value ? ::testing::PrintToString(value) : "none"; };
    *os << c.name << ": machine " << entry(c.machineEntry) << (c.machineReadOnly ? " (read-only)" : "") << ", user "
        << entry(c.userEntry) << " -> machine " << ::testing::PrintToString(c.machineAfter) << ", user "
        << ::testing::PrintToString(c.userAfter);
}

class StartupEntries : public MainWindowTest, public ::testing::WithParamInterface<StartupEntryCase> {};

TEST_P(StartupEntries, KeepOneEntryForThisProgram) {
    const StartupEntryCase& c = GetParam();
    if (c.machineEntry) registry.PutString(RegistryRoot::LocalMachine, kRunKey, "Orvane", c.machineEntry);
    if (c.machineReadOnly) registry.MakeReadOnly(RegistryRoot::LocalMachine, kRunKey);
    if (c.userEntry) registry.PutString(kUser, kRunKey, "Orvane", c.userEntry);
    Start().FormDestroy();
    const auto value = [&](RegistryRoot root) -> std::string {
        return registry.Has(root, kRunKey, "Orvane") ? registry.GetString(root, kRunKey, "Orvane") : "(none)";
    };
    EXPECT_EQ(value(RegistryRoot::LocalMachine), c.machineAfter);
    EXPECT_EQ(value(kUser), c.userAfter);
    EXPECT_TRUE(dialogs.errors.empty());
}

constexpr const char* kThisProgram = "\"C:\\Program Files\\Orvane\\Orvane.exe\"";

INSTANTIATE_TEST_SUITE_P(
    Table, StartupEntries,
    ::testing::Values(
        StartupEntryCase{"MachineKeyWritableWritesNothingThere", nullptr, false, nullptr, "(none)", kThisProgram},
        StartupEntryCase{"TheUsersUnquotedEntryForThisProgramIsQuoted", nullptr, false,
                         "C:\\PROGRAM FILES\\Orvane\\orvane.exe", "(none)", kThisProgram},
        StartupEntryCase{"TheUsersEntryForAnotherCopyNamesThisOne", nullptr, false, "\"D:\\Old\\Orvane.exe\"",
                         "(none)", kThisProgram},
        StartupEntryCase{"WritableMachineEntryForThisProgramIsRemoved", kThisProgram, false, nullptr, "(none)",
                         kThisProgram},
        StartupEntryCase{"ReadOnlyMachineEntryForThisProgramIsLeft", kThisProgram, true, nullptr, kThisProgram,
                         kThisProgram},
        StartupEntryCase{"UnquotedMachineEntryCountsToo", "C:\\Program Files\\Orvane\\Orvane.exe", false, nullptr,
                         "(none)", kThisProgram},
        StartupEntryCase{"ReadOnlyMachineEntryForAnotherProgramAddsTheUsersEntry", "\"D:\\Old\\Orvane.exe\"", true,
                         nullptr, "\"D:\\Old\\Orvane.exe\"", kThisProgram},
        StartupEntryCase{"ReadOnlyMachineKeyWithoutEntryAddsTheUsersEntry", "", true, nullptr, "", kThisProgram}),
    [](const ::testing::TestParamInfo<StartupEntryCase>& info) { return std::string(info.param.name); });

TEST_F(WindowAndTray, ShutdownLeavesAnExistingStartupEntryWhenTheOptionIsOff) {
    registry.PutString(RegistryRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Orvane",
                       "old");
    TFormMain& form = Start();
    form.CheckBoxChangeAtStartup.UserClick();
    form.FormDestroy();
    EXPECT_EQ(registry.GetString(RegistryRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                 "Orvane"),
              "old");
}

}  // namespace
}  // namespace orvane
