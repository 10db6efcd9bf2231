#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/main_window_fixture.h"

namespace orvane {
namespace {

constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;

class StartupEntry : public MainWindowTest {
protected:
    std::string Ours() const { return "\"" + system.executablePath + "\""; }
};

struct EntryCase {
    const char* name;
    bool machineWritable;
    const char* machineEntry;  // "" : none
    const char* userEntry;
    const char* machineAfter;  // "" : none
    const char* userAfter;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

// The case, and whether the program ends by Quit (else the session ends).
class StartupEntryRemoved : public StartupEntry, public ::testing::WithParamInterface<std::tuple<EntryCase, bool>> {};

// With the option off, Quit and the end of the session remove the entries
// that start this program; other programs' entries, or another copy's,
// stay. A machine key the user may not change is no error.
TEST_P(StartupEntryRemoved, WhenTheOptionIsOffAtTheEnd) {
    const auto& [c, atQuit] = GetParam();
    const auto entry = [&](const char* text) { return std::string(text) == "ours" ? Ours() : std::string(text); };
    if (*c.machineEntry) registry.PutString(kMachine, kRunKey, "Orvane", entry(c.machineEntry));
    if (*c.userEntry) registry.PutString(kUser, kRunKey, "Orvane", entry(c.userEntry));
    if (!c.machineWritable) registry.MakeReadOnly(kMachine, kRunKey);
    TFormMain& form = Start();
    form.CheckBoxChangeAtStartup.UserClick();
    ASSERT_FALSE(form.CheckBoxChangeAtStartup.Checked());
    if (atQuit)
        form.FormDestroy();
    else
        form.EndSession(true);
    const auto after = [&](RegistryRoot root) {
        return registry.Has(root, kRunKey, "Orvane") ? registry.GetString(root, kRunKey, "Orvane") : "";
    };
    EXPECT_EQ(after(kMachine), entry(c.machineAfter));
    EXPECT_EQ(after(kUser), entry(c.userAfter));
    EXPECT_TRUE(dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StartupEntryRemoved,
    ::testing::Combine(::testing::Values(EntryCase{"UserEntryOnly", false, "", "ours", "", ""},
                      EntryCase{"UnquotedInOtherCase", false, "", "C:\\PROGRAM FILES\\ORVANE\\ORVANE.EXE", "", ""},
                      EntryCase{"BothKeysMachineWritable", true, "ours", "ours", "", ""},
                      EntryCase{"MachineKeyReadOnly", false, "ours", "ours", "ours", ""},
                      EntryCase{"AnotherCopysEntryStays", true, "\"D:\\Orvane\\Orvane.exe\"", "\"D:\\Orvane\\Orvane.exe\"",
                                "\"D:\\Orvane\\Orvane.exe\"", "\"D:\\Orvane\\Orvane.exe\""},
                      EntryCase{"NoEntries", true, "", "", "", ""}), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<EntryCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "AtQuit" : "AtSessionEnd");
    });

TEST_F(StartupEntry, IsStillWrittenWhenTheOptionIsOn) {
    TFormMain& form = Start();
    ASSERT_TRUE(form.CheckBoxChangeAtStartup.Checked());
    form.FormDestroy();
    EXPECT_EQ(registry.GetString(kUser, kRunKey, "Orvane"), Ours());
}

struct WrittenCase {
    const char* name;
    bool machineWritable;
    const char* machineEntry;  // "" : none
    const char* machineAfter;  // "" : none
    bool told;                 // the machine's entry left is told
};

void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }

class StartupEntryWritten : public StartupEntry, public ::testing::WithParamInterface<std::tuple<WrittenCase, bool>> {
protected:
    int LinesSayingLeft() const {
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
            return line.find("is left") != std::string::npos;
        }));
    }
};

// With the option on, the entry is the user's own, whoever runs the
// program: the machine's would start it for every account. The machine's
// entry for this program goes when the key may be changed; otherwise it is
// told once, in the log and in the option's tooltip, while the options can
// be seen.
TEST_P(StartupEntryWritten, InTheUsersKeyOnly) {
    const auto& [c, atQuit] = GetParam();
    const auto entry = [&](const char* text) { return std::string(text) == "ours" ? Ours() : std::string(text); };
    if (*c.machineEntry) registry.PutString(kMachine, kRunKey, "Orvane", entry(c.machineEntry));
    registry.AddKey(kMachine, kRunKey);
    if (!c.machineWritable) registry.MakeReadOnly(kMachine, kRunKey);
    TFormMain& form = Start();
    ASSERT_TRUE(form.CheckBoxChangeAtStartup.Checked());
    EXPECT_EQ(form.CheckBoxChangeAtStartup.Hint().find("machine-wide") != std::string::npos, c.told);
    if (atQuit)
        form.FormDestroy();
    else
        form.EndSession(true);
    EXPECT_EQ(registry.GetString(kUser, kRunKey, "Orvane"), Ours());
    EXPECT_EQ(registry.Has(kMachine, kRunKey, "Orvane") ? registry.GetString(kMachine, kRunKey, "Orvane") : "",
              entry(c.machineAfter));
    EXPECT_EQ(LinesSayingLeft(), c.told ? 1 : 0);
    EXPECT_TRUE(dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StartupEntryWritten,
    ::testing::Combine(
        ::testing::Values(WrittenCase{"AsAStandardUser", false, "", "", false},
                          WrittenCase{"AsAnAdministrator", true, "", "", false},
                          WrittenCase{"MachineEntryRemovedWhenItMayBe", true, "ours", "", false},
                          WrittenCase{"MachineEntryLeftAndToldOnce", false, "ours", "ours", true},
                          WrittenCase{"AnotherCopysMachineEntryStays", true, "\"D:\\Orvane\\Orvane.exe\"",
                                      "\"D:\\Orvane\\Orvane.exe\"", false}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<WrittenCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "AtQuit" : "AtSessionEnd");
    });

// A user's Run key that cannot be changed is reported at Quit, never at the
// end of the session.
TEST_F(StartupEntry, ARefusedRemovalIsReportedAtQuitOnly) {
    registry.PutString(kUser, kRunKey, "Orvane", Ours());
    registry.MakeReadOnly(kUser, kRunKey);
    TFormMain& form = Start();
    form.CheckBoxChangeAtStartup.UserClick();
    form.EndSession(true);
    EXPECT_TRUE(dialogs.errors.empty());
    form.FormDestroy();
    EXPECT_EQ(dialogs.errors.size(), 1u);
}

class NextSession : public MainWindowTest {};

// Only files that compose at once are taken: stored on this computer, on
// a local drive, small enough for their kind.
struct QuickCase {
    const char* name;
    const char* file;
    bool onlineOnly;
    bool network;
    uint64_t bytes;  // 0 : the real size
    bool taken;
};

void PrintTo(const QuickCase& c, std::ostream* os) { *os << c.name; }

class QuickPictures : public NextSession, public ::testing::WithParamInterface<QuickCase> {};

TEST_P(QuickPictures, AloneAreTakenForTheNextSession) {
    const QuickCase& c = GetParam();
    const std::string path = WritePicture(c.file, 64, 48, MakeColor(10, 20, 30));
    if (c.onlineOnly) files.SetOnlineOnly(path, true);
    if (c.network) system.networkPrefixes = {windowsDir};
    if (c.bytes) files.SetFileSize(path, c.bytes);
    TFormMain& form = Start();
    ASSERT_EQ(CollectionPictures(form).size(), 1u);
    form.EndSession(true);
    EXPECT_EQ(ShownPicture(form), c.taken ? path : "");
    EXPECT_EQ(registry.Has(kUser, kDesktop, "WallPaper"), c.taken);
    EXPECT_EQ(registry.Has(kUser, kKey, "WallpaperForNextSession"), c.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Files, QuickPictures,
    ::testing::Values(QuickCase{"LocalSmallBmp", "a.bmp", false, false, 0, true},
                      QuickCase{"OnlineOnly", "a.bmp", true, false, 0, false},
                      QuickCase{"OnANetworkDrive", "a.bmp", false, true, 0, false},
                      QuickCase{"BmpOf64MB", "a.bmp", false, false, 64u << 20, true},
                      QuickCase{"BmpOver64MB", "a.bmp", false, false, (64u << 20) + 1, false}),
    [](const ::testing::TestParamInfo<QuickCase>& info) { return std::string(info.param.name); });

// Among slow files a quick one is found, with the first draw the timer's;
// when every draw meets a slow file, or time runs out, nothing changes.
TEST_F(NextSession, TheQuickPictureIsFoundAmongSlowOnesAndTheWorkEndsInTime) {
    std::vector<std::string> slow;
    for (int i = 0; i < 6; ++i) {
        slow.push_back(WritePicture("slow" + std::to_string(i) + ".bmp", 8, 8, 0));
        files.SetOnlineOnly(slow.back(), true);
    }
    const std::string quick = WritePicture("quick.bmp", 8, 8, MakeColor(1, 2, 3));
    TFormMain& form = Start();
    form.EndSession(true);
    EXPECT_EQ(ShownPicture(form), quick);

    const auto reload = [&](bool quickOnlineOnly) {
        files.SetOnlineOnly(quick, quickOnlineOnly);
        form.LoadImageFolder(ShownFolder(form), false);
        WatchForAChange();
    };
    reload(true);
    form.EndSession(true);
    EXPECT_FALSE(AChangeWasMade());

    reload(false);
    system.millisecondsPerCall = 2000;  // the first reading is already late
    form.EndSession(true);
    EXPECT_FALSE(AChangeWasMade());
}

TEST_F(NextSession, SeveralMonitorsGetDistinctQuickPictures) {
    system.UseTwoMonitorsSideBySide(640, 480);
    std::vector<std::string> quick;
    for (int i = 0; i < 3; ++i) quick.push_back(WritePicture("q" + std::to_string(i) + ".bmp", 8, 8, MakeColor(uint8_t(i), 0, 0)));
    TFormMain& form = Start();
    form.EndSession(true);
    ASSERT_EQ(MonitorPictures().size(), 2u);
    EXPECT_NE(MonitorPictures()[0].picture, MonitorPictures()[1].picture);
    EXPECT_TRUE(registry.Has(kUser, kKey, "WallpaperForNextSession"));
}

struct PreparedCase {
    const char* name;
    bool prepared;             // by the last session's end
    bool ours;                 // "WallPaper" names our file at the start
    bool desktopCopyPredates;  // the desktop's copy is older than the file
    bool shown;
};

void PrintTo(const PreparedCase& c, std::ostream* os) { *os << c.name; }

class PreparedWallpaper : public NextSession, public ::testing::WithParamInterface<PreparedCase> {};

// Shown once, at the next start, when the desktop may still draw an older
// copy; never over another wallpaper chosen since.
TEST_P(PreparedWallpaper, IsShownOnceAtTheNextStart) {
    const PreparedCase& c = GetParam();
    WritePicture("a.bmp", 64, 48, MakeColor(9, 9, 9));
    if (c.prepared) registry.PutDword(kUser, kKey, "WallpaperForNextSession", 1);
    registry.PutString(kUser, kDesktop, "WallPaper", c.ours ? WallpaperFile() : "C:\\Users\\Ann\\Pictures\\sea.jpg");
    system.desktopCopyPredates = c.desktopCopyPredates;
    Start();
    const long shown = std::count(desktop.calls.begin(), desktop.calls.end(),
                                  "spi:" + (c.ours ? WallpaperFile() : std::string("C:\\Users\\Ann\\Pictures\\sea.jpg")));
    EXPECT_EQ(shown, c.shown ? 1 : 0);
    EXPECT_FALSE(registry.Has(kUser, kKey, "WallpaperForNextSession"));
    window.reset();
    desktop.calls.clear();
    Start();
    EXPECT_EQ(std::count(desktop.calls.begin(), desktop.calls.end(), "spi:" + WallpaperFile()), 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, PreparedWallpaper,
                         ::testing::Values(PreparedCase{"DesktopCopyOlder", true, true, true, true},
                                           PreparedCase{"DesktopCopyNewer", true, true, false, false},
                                           PreparedCase{"AnotherWallpaperChosen", true, false, true, false},
                                           PreparedCase{"NothingPrepared", false, true, true, false}),
                         [](const ::testing::TestParamInfo<PreparedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvane
