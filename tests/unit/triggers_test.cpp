#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/recording_timer_peer.h"
#include "support/case_names.h"
#include "support/main_window_fixture.h"

namespace orvane {
namespace {

class Triggers : public MainWindowTest {
protected:
    void SetUp() override { picture = WritePicture("a.bmp", 300, 300, MakeColor(50, 60, 70)); }
    std::string picture;
};

TEST_F(Triggers, F7SwitchesTheAutomaticChangeOffAndOnWithTheGreyedIcon) {
    TFormMain& form = Start();
    PressHotKey(form, kActionChangeOnOff);
    EXPECT_FALSE(form.CheckBoxChangeOnTimer.Checked());
    EXPECT_FALSE(form.TimerChangeWallPaper.Enabled());
    EXPECT_EQ(form.NotifyIcon.Images(), &form.ImageListTrayGreyed);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "CheckBoxChangeOnTimer"), 0u);
    PressHotKey(form, kActionChangeOnOff);
    EXPECT_TRUE(form.TimerChangeWallPaper.Enabled());
    EXPECT_EQ(form.NotifyIcon.Images(), &form.ImageListTray);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "CheckBoxChangeOnTimer"), 1u);
}

TEST_F(Triggers, F8ChangesEvenWhileTheAutomaticChangeIsOffButADoubleClickDoesNot) {
    TFormMain& form = Start();
    form.ToggleChangeOnTimer();
    form.NotifyIcon.OnDblClick();
    EXPECT_TRUE(ShownPicture(form).empty());
    PressHotKey(form, kActionChangeNow);
    EXPECT_EQ(ShownPicture(form), picture);
}

TEST_F(Triggers, TimerTicksAndDoubleClicksChangeWhileTheOptionIsOn) {
    TFormMain& form = Start();
    form.TimerChangeWallPaper.Tick();
    EXPECT_EQ(ShownPicture(form), picture);
    WatchForAChange();
    form.NotifyIcon.OnDblClick();
    EXPECT_TRUE(AChangeWasMade());
    EXPECT_EQ(ShownPicture(form), picture);
}

struct SessionEndCase {
    const char* name;
    bool sessionEnds;      // WM_ENDSESSION's flag
    bool onlyThisProgram;  // ENDSESSION_CLOSEAPP
    bool prepares;         // the next session's wallpaper
    bool writesEntry;
    bool leaves;           // the program ends by itself
};

void PrintTo(const SessionEndCase& c, std::ostream* os) { *os << c.name; }

class SessionEnds : public Triggers, public ::testing::WithParamInterface<SessionEndCase> {};

// A cancelled shutdown changes nothing the desktop would not show; an
// installer closing the program alone gets the program's Quit, not a new
// wallpaper. No path refreshes the desktop or shows a box.
TEST_P(SessionEnds, PrepareTheNextWallpaperOnlyWhenTheSessionReallyEnds) {
    const SessionEndCase& c = GetParam();
    TFormMain& form = Start();
    desktop.calls.clear();
    form.EndSession(c.sessionEnds, c.onlyThisProgram);
    EXPECT_EQ(registry.Has(kUser, kDesktop, "WallPaper"), c.prepares);
    EXPECT_EQ(ShownPicture(form).empty(), !c.prepares);
    EXPECT_EQ(registry.Has(kUser, kKey, "WallpaperForNextSession"), c.prepares);
    EXPECT_EQ(std::count_if(desktop.calls.begin(), desktop.calls.end(),
                            [](const std::string& call) { return call.rfind("spi:", 0) == 0 || call.rfind("ad:", 0) == 0; }),
              0);
    EXPECT_EQ(registry.Has(kUser, kRunKey, "Orvane"), c.writesEntry);
    EXPECT_EQ(application.terminated, c.leaves);
    EXPECT_TRUE(dialogs.errors.empty());
    if (!c.leaves) return;
    // Leaving, the window says nothing more and writes nothing twice.
    registry.MakeUncreatable(RegistryRoot::LocalMachine, kRunKey);
    registry.MakeUncreatable(kUser, kRunKey);
    form.FormDestroy();
    EXPECT_TRUE(dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Flags, SessionEnds,
                         ::testing::Values(SessionEndCase{"CancelledShutdown", false, false, false, false, false},
                                           SessionEndCase{"CancelledRestartManagerClose", false, true, false, false, false},
                                           SessionEndCase{"SessionEnds", true, false, true, true, false},
                                           SessionEndCase{"InstallerClosesThisProgram", true, true, false, true, true}),
                         [](const ::testing::TestParamInfo<SessionEndCase>& info) { return std::string(info.param.name); });

TEST_F(Triggers, AnEndingSessionWithTheOptionOffPreparesNothing) {
    TFormMain& form = Start();
    form.CheckBoxChangeAtStartup.UserClick();
    form.EndSession(true);
    EXPECT_TRUE(ShownPicture(form).empty());
    EXPECT_FALSE(registry.Has(RegistryRoot::LocalMachine, kRunKey, "Orvane"));
}

struct HeldKeysCase {
    const char* name;
    std::vector<unsigned> held;  // by another program
    uint16_t language;
    const char* title;
    const char* text;  // "" : no balloon
};

void PrintTo(const HeldKeysCase& c, std::ostream* os) {
    *os << c.name << ": keys held {";
    for (size_t i = 0; i < c.held.size(); ++i)
        *os << (i ? ", " : "")
            << (c.held[i] == kVirtualKeyF7 ? "F7" : c.held[i] == kVirtualKeyF8 ? "F8" : std::to_string(c.held[i]));
    *os << "}, language 0x" << std::hex << c.language << std::dec << " -> title " << ::testing::PrintToString(c.title)
        << ", text " << ::testing::PrintToString(c.text);
}

class HeldHotKeys : public MainWindowTest, public ::testing::WithParamInterface<HeldKeysCase> {};

TEST_P(HeldHotKeys, AreToldOnceAtTheTrayIconWithTheMenuItemThatDoesTheSame) {
    const HeldKeysCase& c = GetParam();
    hotKeys.refusedKeys.insert(c.held.begin(), c.held.end());
    system.userDefaultLanguage = c.language;
    TFormMain& form = Start();
    EXPECT_EQ(form.NotifyIcon.BalloonTitle(), c.title);
    EXPECT_EQ(form.NotifyIcon.BalloonText(), c.text);
    EXPECT_TRUE(form.NotifyIcon.Active());
    // The key that could be had works all the same.
    for (const unsigned key : {kVirtualKeyF7, kVirtualKeyF8})
        EXPECT_EQ(hotKeys.IsRegistered(key), std::find(c.held.begin(), c.held.end(), key) == c.held.end());
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeldHotKeys,
    ::testing::Values(
        HeldKeysCase{"NoneHeld", {}, 0x0409, "", ""},
        HeldKeysCase{"F8Held", {kVirtualKeyF8}, 0x0409, "Hot key unavailable",
                     "Another program uses the F8 key. The menu of Orvane's icon does the same: \"Change now (F8)\"."},
        HeldKeysCase{"F7HeldInFrench", {kVirtualKeyF7}, 0x040C, "Touche de raccourci indisponible",
                     "Un autre programme utilise la touche F7. Le menu de l'icône d'Orvane fait la même chose : "
                     "« Changement marche/arrêt (F7) »."},
        HeldKeysCase{"BothHeld", {kVirtualKeyF7, kVirtualKeyF8}, 0x0409, "Hot key unavailable",
                     "Another program uses the F7 key. The menu of Orvane's icon does the same: \"Change on/off "
                     "(F7)\".\nAnother program uses the F8 key. The menu of Orvane's icon does the same: \"Change now "
                     "(F8)\"."}),
    [](const ::testing::TestParamInfo<HeldKeysCase>& info) { return std::string(info.param.name); });

// Windows may end the process after WM_ENDSESSION without destroying the
// window: the entry a Quit would write is written there.
TEST_F(Triggers, AnEndingSessionWritesTheStartupEntryAsQuitDoes) {
    TFormMain& form = Start();
    form.EndSession(true);
    EXPECT_EQ(registry.GetString(kUser, kRunKey, "Orvane"), "\"" + system.executablePath + "\"");
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallPaper"), WallpaperFile());
    EXPECT_EQ(ShownPicture(form), picture);
}

TEST_F(Triggers, AnEndingSessionStillPreparesTheWallpaperWhenTheEntryCannotBeWritten) {
    registry.MakeUncreatable(RegistryRoot::LocalMachine, kRunKey);
    registry.MakeUncreatable(kUser, kRunKey);
    TFormMain& form = Start();
    form.EndSession(true);
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallPaper"), WallpaperFile());
}

struct TypedMinutes {
    const char* typed;
    uint32_t interval;
    const char* afterExit;
    int32_t stored;
};

void PrintTo(const TypedMinutes& c, std::ostream* os) {
    *os << "typed " << ::testing::PrintToString(c.typed) << " -> interval " << c.interval << " ms, "
        << ::testing::PrintToString(c.afterExit) << " after leaving, " << c.stored << " stored";
}

class MinutesField : public MainWindowTest, public ::testing::WithParamInterface<TypedMinutes> {};

TEST_P(MinutesField, SetsTheIntervalWhileTypingAndStoresWhatIsInForceOnLeaving) {
    const TypedMinutes& c = GetParam();
    TFormMain& form = Start();
    form.EditMinutes.UserEdited(c.typed);
    EXPECT_EQ(form.TimerChangeWallPaper.Interval(), c.interval);
    EXPECT_FALSE(registry.Has(kUser, kKey, "EditMinutes"));
    form.EditMinutes.OnExit();
    EXPECT_EQ(form.EditMinutes.Text(), c.afterExit);
    EXPECT_EQ(form.TimerChangeWallPaper.Interval(), c.interval);
    EXPECT_EQ(int32_t(registry.GetDword(kUser, kKey, "EditMinutes")), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Table, MinutesField,
                         ::testing::Values(TypedMinutes{"240", 14400000, "240", 240},
                                           TypedMinutes{"", 1800000, "30", 30},
                                           TypedMinutes{"abc", 1800000, "30", 30},
                                           TypedMinutes{"0", 1800000, "30", 30},
                                           TypedMinutes{"-5", 1800000, "30", 30},
                                           TypedMinutes{"1", 60000, "1", 1},
                                           TypedMinutes{"100000", 2147460000u, "35791", 35791},
                                           TypedMinutes{"35792", 2147460000u, "35791", 35791},
                                           TypedMinutes{"1 0", 1800000, "30", 30},
                                           TypedMinutes{"99999999999", 1800000, "30", 30},
                                           TypedMinutes{"30", 1800000, "30", 30}),
                         [](const ::testing::TestParamInfo<TypedMinutes>& info) {
                             return "Typed_" + test::CaseName(info.param.typed);
                         });

TEST_F(Triggers, TheSpinButtonWritesItsPositionIntoTheField) {
    TFormMain& form = Start();
    form.UpDownMinutes.SetPosition(31);
    EXPECT_EQ(form.EditMinutes.Text(), "31");
    EXPECT_EQ(form.TimerChangeWallPaper.Interval(), 31u * 60000u);
    form.UpDownMinutes.SetPosition(101);
    EXPECT_EQ(form.EditMinutes.Text(), "101");
    form.UpDownMinutes.SetPosition(35792);
    EXPECT_EQ(form.EditMinutes.Text(), "35791");
}

// What cannot be minutes goes back to the minutes in force, whatever they
// are, rather than to 30; what is accepted comes back after a restart.
TEST_F(Triggers, RefusedMinutesShowTheMinutesInForceAgainAndAcceptedOnesComeBackAfterARestart) {
    registry.PutDword(kUser, kKey, "EditMinutes", 45);
    TFormMain& form = Start();
    for (const char* refused : {"0", "abc", "", "-5"}) {
        form.EditMinutes.UserEdited(refused);
        EXPECT_EQ(form.TimerChangeWallPaper.Interval(), 45u * 60000u) << refused;
        form.EditMinutes.OnExit();
        EXPECT_EQ(form.EditMinutes.Text(), "45") << refused;
        EXPECT_EQ(registry.GetDword(kUser, kKey, "EditMinutes"), 45u) << refused;
    }
    form.EditMinutes.UserEdited("1440");
    form.EditMinutes.OnExit();
    form.EditMinutes.UserEdited("x");
    form.EditMinutes.OnExit();
    EXPECT_EQ(form.EditMinutes.Text(), "1440");
    TFormMain& restarted = Start();
    EXPECT_EQ(restarted.EditMinutes.Text(), "1440");
    EXPECT_EQ(restarted.TimerChangeWallPaper.Interval(), 1440u * 60000u);
}

TEST_F(Triggers, TheMinutesFieldIsEnabledExactlyWhileTheTimerIsOn) {
    registry.PutDword(kUser, kKey, "CheckBoxChangeOnTimer", 0);
    TFormMain& form = Start();
    EXPECT_FALSE(form.EditMinutes.Enabled());
    EXPECT_FALSE(form.UpDownMinutes.Enabled());
    PressHotKey(form, kActionChangeOnOff);
    EXPECT_TRUE(form.EditMinutes.Enabled());
    EXPECT_TRUE(form.UpDownMinutes.Enabled());
    form.CheckBoxChangeOnTimer.UserClick();
    EXPECT_FALSE(form.EditMinutes.Enabled());
    EXPECT_FALSE(form.UpDownMinutes.Enabled());
}

class TrayMenu : public MainWindowTest {
protected:
    MenuItem& Item(TFormMain& form, const std::string& caption) {
        for (const auto& item : form.PopupMenuTray.Items())
            if (item->caption == caption) return *item;
        throw std::runtime_error("no menu item " + caption);
    }
    size_t IndexOf(TFormMain& form, const std::string& caption) {
        const auto& items = form.PopupMenuTray.Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->caption == caption) return i;
        throw std::runtime_error("no menu item " + caption);
    }
};

TEST_F(TrayMenu, ListsThePicturesThenTheCommands) {
    WritePicture("a.bmp", 300, 300, 0);
    WritePicture("b.bmp", 300, 300, 0);
    TFormMain& form = Start();
    std::vector<std::string> captions;
    for (const auto& item : form.PopupMenuTray.Items()) captions.push_back(item->caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"a", "b", "-", "&None", "&Full list...", "Change &on/off (F7)",
                                                  "&Change now (F8)", "&Previous wallpaper", "-", "Open p&icture",
                                                  "Show in fol&der", "Ne&ver show this picture", "-", "Hot &keys...",
                                                  "&Setup...", "&Help", "&About Orvane", "&Quit"}));
    EXPECT_TRUE(Item(form, "&Setup...").isDefault);
    // Nothing to go back to yet.
    EXPECT_FALSE(Item(form, "&Previous wallpaper").enabled);
    EXPECT_TRUE(Item(form, "a").radio);
    EXPECT_FALSE(Item(form, "a").checked);
}

TEST_F(TrayMenu, ChoosingAPictureMakesItTheWallpaperAndMarksIt) {
    WritePicture("a.bmp", 300, 300, 0);
    const std::string b = WritePicture("b.bmp", 300, 300, 0);
    TFormMain& form = Start();
    form.PopupMenuTray.Choose(IndexOf(form, "b"));
    EXPECT_EQ(ShownPicture(form), b);
    EXPECT_TRUE(Item(form, "b").checked);  // the rebuilt menu marks it
    EXPECT_FALSE(Item(form, "a").checked);
}

TEST_F(TrayMenu, NoneDropsTheWallpaperAndKeepsEverythingElse) {
    const std::string a = WritePicture("a.bmp", 300, 300, 0);
    TFormMain& form = Start();
    form.SetWallpaper(a, true);
    desktop.calls.clear();
    form.PopupMenuTray.Choose(IndexOf(form, "&None"));
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallPaper"), "");
    EXPECT_FALSE(PaintedPreview(form).has_value());
    // The labels go back to the system's colours with it.
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"spi:", "system-colors"}));
    EXPECT_FALSE(form.TimerSetTransparency.Enabled());
    // One mark: "None", not the picture shown before.
    EXPECT_TRUE(Item(form, "&None").checked);
    EXPECT_FALSE(Item(form, "a").checked);
    EXPECT_EQ(ShownPicture(form), a);
    // A rescan of the folder rebuilds the menu: the marks stay.
    form.DiscMonitorChange();
    EXPECT_TRUE(Item(form, "&None").checked);
    EXPECT_FALSE(Item(form, "a").checked);
    // The next change moves the mark to its picture.
    PressHotKey(form, kActionChangeNow);
    EXPECT_FALSE(Item(form, "&None").checked);
    EXPECT_TRUE(Item(form, "a").checked);
}

TEST_F(TrayMenu, APictureNameIsShownAsWrittenAmpersandIncluded) {
    WritePicture("wood & fire.bmp", 300, 300, 0);
    WritePicture("R&D.bmp", 300, 300, 0);
    TFormMain& form = Start();
    EXPECT_EQ(form.PopupMenuTray.Items()[0]->caption, "R&&D");
    EXPECT_EQ(form.PopupMenuTray.Items()[1]->caption, "wood && fire");
}

TEST_F(TrayMenu, AnEmptyFolderListsTheCommandsWithoutASeparatorFirst) {
    TFormMain& form = Start();
    ASSERT_FALSE(form.PopupMenuTray.Items().empty());
    EXPECT_EQ(form.PopupMenuTray.Items().front()->caption, "&None");
}

TEST_F(TrayMenu, ChangeOnOffIsCheckedWhileTheAutomaticChangeIsOn) {
    TFormMain& form = Start();
    EXPECT_TRUE(Item(form, "Change &on/off (F7)").checked);
    form.PopupMenuTray.Choose(IndexOf(form, "Change &on/off (F7)"));
    EXPECT_FALSE(Item(form, "Change &on/off (F7)").checked);
    PressHotKey(form, kActionChangeOnOff);
    EXPECT_TRUE(Item(form, "Change &on/off (F7)").checked);
    form.CheckBoxChangeOnTimer.UserClick();
    EXPECT_FALSE(Item(form, "Change &on/off (F7)").checked);
}

struct HeldKeyItemCase {
    const char* name;
    unsigned held;
    uint16_t language;
    const char* caption;  // the held key's item
};

void PrintTo(const HeldKeyItemCase& c, std::ostream* os) { *os << c.name; }

class HeldKeyItems : public TrayMenu, public ::testing::WithParamInterface<HeldKeyItemCase> {};

TEST_P(HeldKeyItems, NameTheKeyAsHeldByAnotherProgram) {
    hotKeys.refusedKeys.insert(GetParam().held);
    system.userDefaultLanguage = GetParam().language;
    TFormMain& form = Start();
    EXPECT_NO_THROW(Item(form, GetParam().caption));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeldKeyItems,
    ::testing::Values(HeldKeyItemCase{"F8", kVirtualKeyF8, 0x0409, "&Change now (F8: held by another program)"},
                      HeldKeyItemCase{"F7", kVirtualKeyF7, 0x0409, "Change &on/off (F7: held by another program)"},
                      HeldKeyItemCase{"F8InFrench", kVirtualKeyF8, 0x040C,
                                      "&Changer maintenant (F8 : prise par un autre programme)"}),
    [](const ::testing::TestParamInfo<HeldKeyItemCase>& info) { return std::string(info.param.name); });

TEST_F(TrayMenu, FullListOpensTheListOfPicturesInTheUsersLanguage) {
    TFormMain& english = Start();
    english.PopupMenuTray.Choose(IndexOf(english, "&Full list..."));
    EXPECT_TRUE(pictureList.IsOpen());
    EXPECT_EQ(pictureList.shownTexts.title, "Full list");
    pictureList.Close();
    system.userDefaultLanguage = 0x040C;
    TFormMain& french = Start();
    french.PopupMenuTray.Choose(IndexOf(french, "&Liste complète..."));
    EXPECT_EQ(pictureList.shownTexts.title, "Liste complète");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TrayMenu, FixedCommandsToggleChangeRestoreAndQuit) {
    const std::string a = WritePicture("a.bmp", 300, 300, 0);
    TFormMain& form = Start();
    form.PopupMenuTray.Choose(IndexOf(form, "Change &on/off (F7)"));
    EXPECT_FALSE(form.CheckBoxChangeOnTimer.Checked());
    form.PopupMenuTray.Choose(IndexOf(form, "&Change now (F8)"));
    EXPECT_EQ(ShownPicture(form), a);
    form.PopupMenuTray.Choose(IndexOf(form, "&Setup..."));
    EXPECT_TRUE(application.visible);
    form.PopupMenuTray.Choose(IndexOf(form, "&Quit"));
    EXPECT_TRUE(application.terminated);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST_F(Triggers, TheSpinArrowsStepFromTheNumberTheFieldShows) {
    TFormMain& form = Start();
    form.EditMinutes.UserEdited("50");
    form.UpDownMinutes.Step(1);
    EXPECT_EQ(form.EditMinutes.Text(), "51");
    form.EditMinutes.UserEdited("240");
    form.UpDownMinutes.Step(-1);
    EXPECT_EQ(form.EditMinutes.Text(), "239");
    form.EditMinutes.UserEdited("");
    form.UpDownMinutes.Step(-1);
    EXPECT_EQ(form.EditMinutes.Text(), "238");
    form.EditMinutes.UserEdited("35791");
    form.UpDownMinutes.Step(1);
    EXPECT_EQ(form.EditMinutes.Text(), "35791");
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// "0" is refused: the period in force runs on, where it used to stop the
// timer for good without a word.
TEST_F(Triggers, F7TwiceStartsAFullNewPeriodAndZeroMinutesLeaveThePeriodInForce) {
    TFormMain& form = Start();
    RecordingTimerPeer peer;
    form.TimerChangeWallPaper.AttachPeer(&peer);
    PressHotKey(form, kActionChangeOnOff);
    PressHotKey(form, kActionChangeOnOff);
    form.EditMinutes.UserEdited("0");
    form.TimerChangeWallPaper.Tick();
    form.TimerChangeWallPaper.AttachPeer(nullptr);
    EXPECT_EQ(peer.calls, (std::vector<std::string>{"start 1800000", "stop", "start 1800000"}));
    EXPECT_EQ(ShownPicture(form), picture);
    EXPECT_TRUE(form.TimerChangeWallPaper.Enabled());
}

// F8, "Change now" or the double click on a folder without pictures: a word
// at the tray icon on how to choose another, in place of nothing at all.
// The timer says nothing.
TEST_F(MainWindowTest, AChangeAskedForWithoutPicturesSaysHowToChooseAFolder) {
    TFormMain& form = Start();
    form.TimerChangeWallPaper.Tick();
    EXPECT_TRUE(form.NotifyIcon.BalloonText().empty());
    PressHotKey(form, kActionChangeNow);
    EXPECT_EQ(form.NotifyIcon.BalloonTitle(), "No pictures");
    EXPECT_EQ(form.NotifyIcon.BalloonText(), "The folder \"" + windowsDir +
                                                 "\" holds no pictures. Choose another one with \"Browse...\" in "
                                                 "the options window.");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MainWindowTest, TheNoPicturesBalloonIsInFrenchForAFrenchUser) {
    system.userDefaultLanguage = 0x040C;
    TFormMain& form = Start();
    form.TrayIconDoubleClick();
    EXPECT_EQ(form.NotifyIcon.BalloonTitle(), "Aucune image");
    EXPECT_EQ(form.NotifyIcon.BalloonText(), "Le dossier « " + windowsDir +
                                                 " » ne contient aucune image. Choisissez-en un autre avec « "
                                                 "Parcourir... » dans la fenêtre des options.");
}

}  // namespace
}  // namespace orvane
