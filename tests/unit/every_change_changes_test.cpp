#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/main_window_fixture.h"
#include "ui/access_keys.h"

namespace orvane {
namespace {

// The item whose text reads `caption`, access keys aside.
size_t IndexOf(TFormMain& form, const std::string& caption) {
    const auto& items = form.PopupMenuTray.Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (WithoutAccessKey(items[i]->caption) == caption) return i;
    throw std::runtime_error("no menu item " + caption);
}

// The marked choice of what the desktop shows: the pictures and "None".
std::vector<std::string> Marked(TFormMain& form) {
    std::vector<std::string> marked;
    for (const auto& item : form.PopupMenuTray.Items())
        if (item->checked && item->radio) marked.push_back(item->caption);
    return marked;
}

// A folder where some pictures cannot be read: a random change goes on
// with the cycle's next pictures until one composes, and never shows again
// the picture shown now while there is another.
class EveryChangeChanges : public MainWindowTest {
protected:
    std::string WriteUnreadable(const std::string& name) {
        const std::string path = windowsDir + "\\" + name;
        ReplaceFileContent(path, std::vector<uint8_t>{'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
        files.AddFile(path);
        return path;
    }
    std::string WriteGood(const std::string& name, int shade) {
        return WritePicture(name, 64, 48, MakeColor(uint8_t(shade), 90, 200));
    }
};

TEST_F(EveryChangeChanges, EachPressOfTheKeyShowsAnotherReadablePicture) {
    const std::vector<std::string> good = {WriteGood("a.bmp", 10), WriteGood("c.bmp", 40), WriteGood("e.bmp", 70)};
    WriteUnreadable("b.png");  // a text file named as a picture
    WriteUnreadable("d.jpg");
    WriteUnreadable("f.bmp");
    WriteUnreadable("g.png");
    TFormMain& form = Start();
    std::string before;
    for (int press = 0; press < 30; ++press) {
        PressHotKey(form, kActionChangeNow);
        EXPECT_NE(ShownPicture(form), before) << "press " << press;
        EXPECT_NE(std::find(good.begin(), good.end(), ShownPicture(form)), good.end()) << "press " << press;
        EXPECT_EQ(registry.GetString(kUser, kKey, "ImagePath"), ShownPicture(form));
        before = ShownPicture(form);
    }
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(EveryChangeChanges, AnUnreadablePictureComesAgainInItsTurnOnceItCanBeRead) {
    WriteGood("a.bmp", 10);
    WriteGood("c.bmp", 40);
    const std::string mended = WriteUnreadable("b.bmp");
    TFormMain& form = Start();
    for (int press = 0; press < 3; ++press) PressHotKey(form, kActionChangeNow);
    WriteGood("b.bmp", 250);
    bool shown = false;
    for (int press = 0; press < 6 && !shown; ++press) {
        PressHotKey(form, kActionChangeNow);
        shown = ShownPicture(form) == mended;
    }
    EXPECT_TRUE(shown);
}

// A random change right after a picture chosen by name: the cycle may
// still have that picture to come.
TEST_F(EveryChangeChanges, TheNextChangeAfterAPictureChosenByNameShowsAnotherOne) {
    const std::string a = WriteGood("a.bmp", 10);
    const std::string b = WriteGood("b.bmp", 40);
    TFormMain& form = Start();
    for (int round = 0; round < 6; ++round) {
        const std::string chosen = round % 2 ? b : a;
        form.PopupMenuTray.Choose(IndexOf(form, round % 2 ? "b" : "a"));
        ASSERT_EQ(ShownPicture(form), chosen);
        PressHotKey(form, kActionChangeNow);
        EXPECT_EQ(ShownPicture(form), chosen == a ? b : a) << "round " << round;
    }
}

struct SearchBound {
    const char* name;
    uint64_t millisecondsPerReading;  // the clock's step at every reading
    size_t mostTried;
};

void PrintTo(const SearchBound& c, std::ostream* os) { *os << c.name; }

class BoundedSearch : public EveryChangeChanges, public ::testing::WithParamInterface<SearchBound> {};

// A folder of damaged files ends the change without a word, within ten
// pictures, or fewer when they take two seconds.
TEST_P(BoundedSearch, EndsTheChangeAtItsBoundWithNothingChanged) {
    for (int i = 0; i < 25; ++i) WriteUnreadable("bad" + std::to_string(100 + i) + ".png");
    TFormMain& form = Start();
    system.millisecondsPerCall = GetParam().millisecondsPerReading;
    PressHotKey(form, kActionChangeNow);
    EXPECT_GE(form.cycleAndHistory.Cycle().ShownCount(), 1u);
    EXPECT_LE(form.cycleAndHistory.Cycle().ShownCount(), GetParam().mostTried);
    EXPECT_TRUE(ShownPicture(form).empty());
    EXPECT_FALSE(registry.Has(kUser, kDesktop, "WallPaper"));
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_FALSE(ChangeRunning(form));
}

INSTANTIATE_TEST_SUITE_P(Bounds, BoundedSearch,
                         ::testing::Values(SearchBound{"TenPictures", 0, 10}, SearchBound{"TwoSeconds", 700, 4}),
                         [](const ::testing::TestParamInfo<SearchBound>& info) { return info.param.name; });

TEST_F(EveryChangeChanges, SeveralMonitorsEachGetAReadablePictureOfTheirOwn) {
    system.monitors = {{"\\\\?\\DISPLAY#A", "\\\\.\\DISPLAY1", 0, 0, 320, 200, true},
                       {"\\\\?\\DISPLAY#B", "\\\\.\\DISPLAY2", 320, 0, 320, 200, false}};
    system.screenWidth = 320;
    system.screenHeight = 200;
    const std::vector<std::string> good = {WriteGood("a.bmp", 10), WriteGood("c.bmp", 40), WriteGood("e.bmp", 70),
                                           WriteGood("g.bmp", 100)};
    WriteUnreadable("b.png");
    WriteUnreadable("d.jpg");
    WriteUnreadable("f.png");
    TFormMain& form = Start();
    std::vector<std::string> before;
    for (int press = 0; press < 12; ++press) {
        PressHotKey(form, kActionChangeNow);
        ASSERT_EQ(MonitorPictures().size(), 2u) << "press " << press;
        std::vector<std::string> now;
        for (const MonitorPicture& entry : MonitorPictures()) {
            EXPECT_NE(std::find(good.begin(), good.end(), entry.picture), good.end()) << "press " << press;
            now.push_back(entry.picture);
        }
        EXPECT_NE(now[0], now[1]) << "press " << press;
        EXPECT_NE(now, before) << "press " << press;
        before = now;
    }
}

struct Language {
    const char* name;
    uint16_t id;
    const char* title;
    const char* text;
};

void PrintTo(const Language& c, std::ostream* os) { *os << c.name; }

class UnreadableChoice : public EveryChangeChanges, public ::testing::WithParamInterface<Language> {};

TEST_P(UnreadableChoice, KeepsTheMarkOnThePictureShownAndSaysSoAtTheTrayIcon) {
    system.userDefaultLanguage = GetParam().id;
    const std::string a = WriteGood("a.bmp", 10);
    WriteUnreadable("wood & fire.png");
    TFormMain& form = Start();
    form.SetWallpaper(a, true);
    const std::vector<uint8_t> wallpaper = ReadWholeFile(WallpaperFile());
    form.PopupMenuTray.Choose(IndexOf(form, "wood & fire"));
    EXPECT_EQ(ShownPicture(form), a);
    EXPECT_EQ(Marked(form), std::vector<std::string>{"a"});
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), wallpaper);
    EXPECT_EQ(form.NotifyIcon.BalloonTitle(), GetParam().title);
    EXPECT_EQ(form.NotifyIcon.BalloonText(), GetParam().text);
    EXPECT_TRUE(dialogs.errors.empty());
    // The history did not take the picture either.
    EXPECT_TRUE(form.cycleAndHistory.History().Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, UnreadableChoice,
    ::testing::Values(Language{"English", 0x0409, "Picture cannot be read",
                               "Orvane cannot read \"wood & fire.png\": the wallpaper stays as it was."},
                      Language{"French", 0x040C, "Image illisible",
                               "Orvane ne peut pas lire « wood & fire.png » : le papier peint reste tel qu'il était."}),
    [](const ::testing::TestParamInfo<Language>& info) { return info.param.name; });

TEST_F(EveryChangeChanges, AReadablePictureChosenByNameSaysNothing) {
    WriteGood("a.bmp", 10);
    const std::string b = WriteGood("b.bmp", 40);
    TFormMain& form = Start();
    form.PopupMenuTray.Choose(IndexOf(form, "b"));
    EXPECT_EQ(ShownPicture(form), b);
    EXPECT_EQ(form.NotifyIcon.BalloonText(), "");
}

// One box at a time: while a box of ours is open (its modal loop still
// runs the tray icon, the menu and the hot keys), no trigger starts a
// change whose failure would open another box inside it.
struct HeldTrigger {
    const char* name;
    std::function<void(TFormMain&, const FakeHotKeys&)> press;
};

void PrintTo(const HeldTrigger& c, std::ostream* os) { *os << c.name; }

class WhileABoxIsOpen : public EveryChangeChanges, public ::testing::WithParamInterface<HeldTrigger> {};

TEST_P(WhileABoxIsOpen, NoTriggerStartsAChangeUntilTheBoxIsClosed) {
    WriteGood("a.bmp", 10);
    WriteGood("b.bmp", 40);
    WriteGood("c.bmp", 70);
    TFormMain& form = Start();
    PressHotKey(form, kActionChangeNow);
    PressHotKey(form, kActionChangeNow);  // something to go back to
    const std::string shown = ShownPicture(form);
    const std::vector<std::string> marked = Marked(form);
    std::vector<std::string> seenInBox;
    dialogs.whileOpen = [&] {
        GetParam().press(form, hotKeys);
        seenInBox.push_back(ShownPicture(form));
        EXPECT_EQ(Marked(form), marked);
    };
    form.StaticTextWebsiteClick();  // asks in a box before opening the site
    EXPECT_EQ(seenInBox, std::vector<std::string>{shown});
    EXPECT_EQ(ShownPicture(form), shown);
    // Closed, the same trigger changes again.
    dialogs.whileOpen = {};
    GetParam().press(form, hotKeys);
    EXPECT_NE(ShownPicture(form), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, WhileABoxIsOpen,
    ::testing::Values(
        HeldTrigger{"ChangeNowKey", [](TFormMain& form, const FakeHotKeys& keys) {
                        PressHotKeyOf(form, keys, kActionChangeNow);
                    }},
        HeldTrigger{"DoubleClick", [](TFormMain& form, const FakeHotKeys&) { form.NotifyIcon.OnDblClick(); }},
        HeldTrigger{"ChangeNowItem",
                    [](TFormMain& form, const FakeHotKeys&) {
                        form.PopupMenuTray.Choose(IndexOf(form, "Change now (F8)"));
                    }},
        HeldTrigger{"PictureItem",
                    [](TFormMain& form, const FakeHotKeys&) {
                        const std::string other = form.ShownPicture() == form.CollectionPictures()[0] ? "b" : "a";
                        form.PopupMenuTray.Choose(IndexOf(form, other));
                    }},
        HeldTrigger{"PreviousItem",
                    [](TFormMain& form, const FakeHotKeys&) {
                        form.PopupMenuTray.Choose(IndexOf(form, "Previous wallpaper"));
                    }},
        HeldTrigger{"PreviousKey",
                    [](TFormMain& form, const FakeHotKeys& keys) {
                        PressHotKeyOf(form, keys, kActionPrevious);
                    }}),
    [](const ::testing::TestParamInfo<HeldTrigger>& info) { return info.param.name; });

}  // namespace
}  // namespace orvane
