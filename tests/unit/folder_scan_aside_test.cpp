#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/main_window_fixture.h"

namespace orvane {
namespace {

// The scan of the picture folder runs aside: the threads are held, so that
// the window can be looked at while a scan is under way.
class FolderScanAside : public MainWindowTest {
protected:
    FolderScanAside() { threads.held = true; }

    void AddPictures(const std::string& folder, const std::vector<std::string>& names) {
        for (const std::string& name : names) files.AddFile(folder + "\\" + name);
    }
    // The pictures' captions in the tray menu: its radio items but the
    // last, "None", the first of its commands.
    static std::vector<std::string> MenuPictures(const TFormMain& form) {
        std::vector<std::string> captions;
        for (const auto& item : form.PopupMenuTray.Items())
            if (item->radio) captions.push_back(item->caption);
        if (!captions.empty()) captions.pop_back();
        return captions;
    }
    std::string Caption(const std::string& count) const { return "Folder containing the wallpapers (" + count + ")"; }
    // A started window whose first scan has come back.
    TFormMain& Started() {
        TFormMain& form = Start();
        threads.RunAll();
        return form;
    }
};

TEST_F(FolderScanAside, TheTrayMenuKeepsTheCollectionInForceWhileARescanWaits) {
    AddPictures(windowsDir, {"a.jpg", "b.jpg"});
    TFormMain& form = Started();
    AddPictures(windowsDir, {"c.jpg"});
    form.DiscMonitor.Changed();

    EXPECT_TRUE(form.ScanUnderWay());
    EXPECT_EQ(MenuPictures(form), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(CollectionPictures(form).size(), 2u);
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), Caption("2"));

    threads.RunAll();
    EXPECT_FALSE(form.ScanUnderWay());
    EXPECT_EQ(MenuPictures(form), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), Caption("3"));
    EXPECT_TRUE(form.DiscMonitor.Active());
}

// The scans' work runs in the order given (0: the older first); the newer
// folder's collection is the one kept, and the older's result, its counts
// included, never shows.
class OvertakenScan : public FolderScanAside, public ::testing::WithParamInterface<bool> {};

TEST_P(OvertakenScan, IsDroppedWhicheverFinishesFirst) {
    const bool newerFirst = GetParam();
    AddPictures(windowsDir, {"w.jpg"});
    AddPictures("D:\\Old", {"o1.jpg", "o2.jpg", "o3.jpg"});
    AddPictures("D:\\New", {"n1.jpg", "n2.jpg"});
    TFormMain& form = Started();
    form.LoadImageFolder("D:\\Old", false);
    form.LoadImageFolder("D:\\New", false);
    ASSERT_EQ(threads.asideWork.size(), 2u);

    std::function<void()> older = std::move(threads.asideWork.front());
    std::function<void()> newer = std::move(threads.asideWork.back());
    threads.asideWork.clear();
    if (!newerFirst) {
        older();
        threads.RunPosted();
        EXPECT_EQ(CollectionPictures(form), (std::vector<std::string>{windowsDir + "\\w.jpg"}));
        EXPECT_EQ(form.GroupBoxImageFolder.Caption(), Caption("1"));
        EXPECT_TRUE(form.ScanUnderWay());
    }
    newer();
    threads.RunPosted();
    if (newerFirst) {
        older();
        threads.RunPosted();
    }
    EXPECT_EQ(CollectionPictures(form), (std::vector<std::string>{"D:\\New\\n1.jpg", "D:\\New\\n2.jpg"}));
    EXPECT_EQ(MenuPictures(form), (std::vector<std::string>{"n1", "n2"}));
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), Caption("2"));
    EXPECT_EQ(form.DiscMonitor.Directory(), "D:\\New");
    EXPECT_FALSE(form.ScanUnderWay());
}

INSTANTIATE_TEST_SUITE_P(Order, OvertakenScan, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NewerFinishesFirst" : "OlderFinishesFirst"; });

TEST_F(FolderScanAside, TheFirstStartIsInTheTrayWithTheFixedMenuWhileTheFirstScanRuns) {
    AddPictures(windowsDir, {"a.jpg", "b.jpg"});
    TFormMain& form = Start();

    EXPECT_TRUE(form.ScanUnderWay());
    EXPECT_TRUE(form.NotifyIcon.Active());
    EXPECT_FALSE(form.PopupMenuTray.Items().empty());
    EXPECT_TRUE(MenuPictures(form).empty());
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), Caption("\u2026"));
    // The rest of the start-up waits for the collection.
    EXPECT_TRUE(hotKeys.registered.empty());
    EXPECT_EQ(std::count(application.calls.begin(), application.calls.end(), "show"), 0);

    threads.RunAll();
    EXPECT_EQ(MenuPictures(form), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), Caption("2"));
    EXPECT_FALSE(hotKeys.registered.empty());
    EXPECT_EQ(std::count(application.calls.begin(), application.calls.end(), "show"), 1);  // a first start
}

TEST_F(FolderScanAside, AScanThatDoesNotAnswerShowsTheFolderAsMissingAndIsTakenWhenItComes) {
    AddPictures(windowsDir, {"a.jpg", "b.jpg"});
    registry.PutString(kUser, kKey, "ImagesDir", windowsDir);  // not a first start
    TFormMain& form = Start();
    ASSERT_TRUE(form.ScanUnderWay());
    ASSERT_TRUE(form.TimerScanAnswer.Enabled());

    form.TimerScanAnswer.Tick();
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), Caption("0"));
    EXPECT_TRUE(form.LabelNoPictures.Visible());
    EXPECT_TRUE(form.DiscMonitor.Active());
    EXPECT_EQ(form.DiscMonitor.Directory(), windowsDir);
    EXPECT_TRUE(form.TimerFolderRetry.Enabled());
    EXPECT_FALSE(form.TimerScanAnswer.Enabled());
    // The start-up does not wait any longer.
    EXPECT_FALSE(hotKeys.registered.empty());
    EXPECT_FALSE(application.visible);

    threads.RunAll();
    EXPECT_FALSE(form.ScanUnderWay());
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), Caption("2"));
    EXPECT_FALSE(form.LabelNoPictures.Visible());
    EXPECT_EQ(MenuPictures(form), (std::vector<std::string>{"a", "b"}));
}

// The folder is not known to be empty before its first scan comes back:
// "Change now" then waits for the collection instead of saying there is
// none.
TEST_F(FolderScanAside, ChangeNowDuringTheFirstScanChangesOnceThePicturesAreKnown) {
    const std::string picture = WritePicture("a.bmp", 40, 30, 0x3060C0);
    registry.PutString(kUser, kKey, "ImagesDir", windowsDir);
    TFormMain& form = Start();
    ASSERT_TRUE(form.ScanUnderWay());
    WatchForAChange();

    // The tray menu's "Change now" (the hot keys wait for the collection).
    form.ChangeNow();
    EXPECT_EQ(form.NotifyIcon.BalloonTitle(), "");
    threads.RunAll();
    EXPECT_TRUE(AChangeWasMade());
    EXPECT_EQ(ShownPicture(form), picture);
}

TEST_F(FolderScanAside, AScanThatAnswersInTimeLeavesTheTimerOff) {
    AddPictures(windowsDir, {"a.jpg"});
    TFormMain& form = Started();
    EXPECT_FALSE(form.TimerScanAnswer.Enabled());
    form.TimerScanAnswer.Tick();  // a tick already on its way
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), Caption("1"));
}

}  // namespace
}  // namespace orvane
