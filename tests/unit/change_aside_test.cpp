#include <filesystem>
#include <functional>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/main_window_fixture.h"
#include "base/paths.h"
#include "support/hostile_files.h"
#include "ui/access_keys.h"

namespace orvane {
namespace {

// A wallpaper change whose composition runs aside: the window answers
// meanwhile, one change runs at a time, and Quit stops it.
class ChangeAside : public MainWindowTest {
protected:
    void SetUp() override {
        for (const char* name : {"a", "b", "c", "d"})
            pictures.push_back(WritePicture(std::string(name) + ".bmp", 64, 48, MakeColor(uint8_t(name[0]), 90, 200)));
    }

    // The form with its first wallpaper shown, then its changes held aside.
    TFormMain& StartShowing(const std::string& picture) {
        TFormMain& form = Start();
        EXPECT_TRUE(form.SetWallpaper(picture, true));
        threads.held = true;
        return form;
    }

    static size_t IndexOf(TFormMain& form, const std::string& caption) {
        const auto& items = form.PopupMenuTray.Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (WithoutAccessKey(items[i]->caption) == caption) return i;
        throw std::runtime_error("no menu item " + caption);
    }
    static std::vector<std::string> Marked(TFormMain& form) {
        std::vector<std::string> marked;
        for (const auto& item : form.PopupMenuTray.Items())
            if (item->checked && item->radio) marked.push_back(item->caption);
        return marked;
    }

    // Lets the threads run; the number of compositions made aside.
    int CompositionsRun() {
        int run = 0;
        threads.RunPosted();
        while (threads.RunOneAside()) {
            ++run;
            threads.RunPosted();
        }
        return run;
    }

    std::vector<std::string> TemporaryFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temporary))
            if (entry.path().filename().string().find(".tmp") != std::string::npos)
                found.push_back(entry.path().string());
        return found;
    }

    std::vector<std::string> pictures;
};

TEST_F(ChangeAside, TheMenuAnswersDuringAChangeAndMarksThePictureShown) {
    TFormMain& form = StartShowing(pictures[0]);
    PressHotKey(form, kActionChangeNow);
    EXPECT_TRUE(ChangeRunning(form));
    EXPECT_TRUE(form.state.changeInProgress);
    EXPECT_EQ(ShownPicture(form), pictures[0]);
    form.RebuildTrayMenu();
    EXPECT_EQ(Marked(form), std::vector<std::string>{"a"});

    EXPECT_EQ(CompositionsRun(), 1);
    EXPECT_FALSE(ChangeRunning(form));
    EXPECT_NE(ShownPicture(form), pictures[0]);
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagePath"), ShownPicture(form));
}

TEST_F(ChangeAside, TriggersDuringAChangeMakeOneChangeAfterIt) {
    TFormMain& form = StartShowing(pictures[0]);
    PressHotKey(form, kActionChangeNow);
    for (int i = 0; i < 3; ++i) PressHotKey(form, kActionChangeNow);
    form.TimerChangeWallPaper.Tick();
    EXPECT_EQ(threads.asideWork.size(), 1u);
    EXPECT_EQ(CompositionsRun(), 2);
    EXPECT_FALSE(form.state.changeInProgress);
    EXPECT_EQ(form.cycleAndHistory.History().Size(), 2u);
}

// Whatever random change is asked for after it, the picture chosen in the
// menu during a change is the one shown next.
TEST_F(ChangeAside, APictureChosenDuringAChangeWinsOverARandomChange) {
    for (const bool randomFirst : {true, false}) {
        SCOPED_TRACE(randomFirst ? "F8 before the choice" : "F8 after the choice");
        TFormMain& form = StartShowing(pictures[0]);
        PressHotKey(form, kActionChangeNow);
        if (randomFirst) PressHotKey(form, kActionChangeNow);
        form.PopupMenuTray.Choose(IndexOf(form, "d"));
        EXPECT_EQ(Marked(form), std::vector<std::string>{"a"});
        if (!randomFirst) PressHotKey(form, kActionChangeNow);
        form.TimerChangeWallPaper.Tick();
        EXPECT_EQ(CompositionsRun(), 2);
        EXPECT_EQ(ShownPicture(form), pictures[3]);
        threads.held = false;
        window.reset();
    }
}

// Quit, and an installer's request to quit, stop the change at its next
// row batch: its result is never shown.
TEST_F(ChangeAside, QuitDuringAChangeLeavesTheOldWallpaperFile) {
    const std::string large = windowsDir + "\\large.png";
    ReplaceFileContent(large, test::EncodePng(test::GreyPng(1600, 1200, PNG_COLOR_TYPE_RGB)));
    files.AddFile(large);
    const std::vector<std::pair<const char*, std::function<void(TFormMain&)>>> quits = {
        {"Quit", [](TFormMain& form) { form.ButtonQuitClick(); }},
        {"installer", [](TFormMain& form) { form.EndSession(true, true); }},
    };
    for (const auto& [name, quit] : quits) {
        SCOPED_TRACE(name);
        application.terminated = false;
        TFormMain& form = StartShowing(pictures[0]);
        const std::vector<uint8_t> before = ReadWholeFile(WallpaperFile());
        form.ChoosePicture(large);
        ASSERT_TRUE(ChangeRunning(form));
        quit(form);
        EXPECT_TRUE(application.terminated);
        EXPECT_FALSE(ChangeRunning(form));
        EXPECT_EQ(CompositionsRun(), 1);
        EXPECT_EQ(ReadWholeFile(WallpaperFile()), before);
        EXPECT_TRUE(TemporaryFiles().empty());
        EXPECT_EQ(ShownPicture(form), pictures[0]);
        EXPECT_EQ(registry.GetString(kUser, kKey, "ImagePath"), pictures[0]);
        threads.held = false;
        window.reset();
    }
}

TEST_F(ChangeAside, AnUnreadablePictureGivesItsPlaceToTheNextOne) {
    std::vector<std::string> unreadable;
    for (const char* name : {"x.bmp", "y.bmp", "z.bmp"}) {
        const std::string path = windowsDir + "\\" + name;
        ReplaceFileContent(path, std::vector<uint8_t>{'n', 'o', 'n', 'e'});
        files.AddFile(path);
    }
    TFormMain& form = StartShowing(pictures[0]);
    for (int change = 0; change < 6; ++change) {
        PressHotKey(form, kActionChangeNow);
        CompositionsRun();
        EXPECT_FALSE(form.state.changeInProgress);
        EXPECT_EQ(FileNamePart(ShownPicture(form)).substr(1), ".bmp");
        EXPECT_LT(FileNamePart(ShownPicture(form)), "x");
    }
}

// Windows may end the process once the message is answered: the next
// session's wallpaper is composed before, the change under way stopped.
TEST_F(ChangeAside, TheEndOfTheSessionComposesAtOnceDuringAChange) {
    TFormMain& form = StartShowing(pictures[0]);
    PressHotKey(form, kActionChangeNow);
    form.EndSession(true);
    EXPECT_FALSE(form.state.changeInProgress);
    EXPECT_TRUE(registry.Has(kUser, kKey, "WallpaperForNextSession"));
    const std::string prepared = ShownPicture(form);
    CompositionsRun();
    EXPECT_EQ(ShownPicture(form), prepared);
    EXPECT_TRUE(TemporaryFiles().empty());
}

}  // namespace
}  // namespace orvane
