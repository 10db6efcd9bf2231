// Cloud placeholders (OneDrive "online only" files) in the collection:
// listed and counted like any picture, left out of random picks while a
// picture stored on this computer is there; a change that downloads one
// shows it is under way, and one that has waited a minute is stopped.

#include <set>
#include <vector>

#include "fakes/counted_balloons.h"
#include "support/main_window_fixture.h"

namespace orvane {
namespace {

class CloudPictures : public MainWindowTest {
protected:
    // Pictures a to f in the program's folder; those named in `online` are
    // placeholders.
    TFormMain& StartWith(const std::string& online) {
        for (char name = 'a'; name <= 'f'; ++name) {
            const std::string path = WritePicture(std::string(1, name) + ".bmp", 64, 48, MakeColor(10, 20, 30));
            if (online.find(name) != std::string::npos) files.SetOnlineOnly(path, true);
        }
        return Start();
    }

    std::string Picture(char name) const { return windowsDir + "\\" + name + ".bmp"; }
};

TEST_F(CloudPictures, AreListedCountedAndFlaggedInTheSortedOrder) {
    files.AddFolder("D:\\P");
    files.AddOnlineOnlyFile("D:\\P\\c.jpg");
    files.AddFile("D:\\P\\b.jpg");
    files.AddOnlineOnlyFile("D:\\P\\a.jpg");
    TFormMain& form = Start();
    form.LoadImageFolder("D:\\P", false);
    EXPECT_EQ(CollectionPictures(form), (std::vector<std::string>{"D:\\P\\a.jpg", "D:\\P\\b.jpg", "D:\\P\\c.jpg"}));
    EXPECT_EQ(form.state.imageOnlineOnly, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(form.state.imageCaptions, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), "Folder containing the wallpapers (3)");

    files.SetOnlineOnly("D:\\P\\a.jpg", false);  // downloaded
    form.LoadImageFolder("D:\\P", false);
    EXPECT_EQ(form.state.imageOnlineOnly, (std::vector<bool>{false, false, true}));
}

TEST_F(CloudPictures, ARandomChangeTakesOnlyStoredPictures) {
    TFormMain& form = StartWith("abdf");
    std::set<std::string> shown;
    for (uint32_t seed = 0; seed < 24; ++seed) {
        form.state.randomPick = RandomPick(seed);
        form.ChangeToRandomWallpaper(1);
        shown.insert(ShownPicture(form));
    }
    EXPECT_EQ(shown, (std::set<std::string>{Picture('c'), Picture('e')}));
}

TEST_F(CloudPictures, ARandomChangeDownloadsAPlaceholderOnlyWhenNothingIsStored) {
    TFormMain& form = StartWith("abcdef");
    form.ChangeToRandomWallpaper(1);
    EXPECT_EQ(ShownPicture(form), Picture('a'));  // seed 0: the first
}

TEST_F(CloudPictures, EveryMonitorGetsAStoredPictureOfItsOwnAndAfterTheSameOneToggle) {
    system.monitors = {{"\\\\?\\DISPLAY#A", "\\\\.\\DISPLAY1", 0, 0, 320, 200, true},
                       {"\\\\?\\DISPLAY#B", "\\\\.\\DISPLAY2", 320, 0, 320, 200, false}};
    system.screenWidth = 320;
    system.screenHeight = 200;
    TFormMain& form = StartWith("acdf");
    for (uint32_t seed = 0; seed < 12; ++seed) {
        form.state.randomPick = RandomPick(seed);
        form.ChangeToRandomWallpaper(1);
        ASSERT_EQ(MonitorPictures().size(), 2u);
        std::set<std::string> pictures;
        for (const MonitorPicture& entry : MonitorPictures()) pictures.insert(entry.picture);
        ASSERT_EQ(pictures, (std::set<std::string>{Picture('b'), Picture('e')})) << "seed " << seed;
    }

    form.ToggleSamePictureOnEveryMonitor();  // on: one picture everywhere
    form.state.randomPick = RandomPick(1);
    form.ChangeToRandomWallpaper(1);
    const std::string same = MonitorPictures().at(0).picture;
    EXPECT_TRUE(same == Picture('b') || same == Picture('e'));
    form.ToggleSamePictureOnEveryMonitor();  // off: the other monitor gets another stored one
    ASSERT_EQ(MonitorPictures().size(), 2u);
    EXPECT_EQ(MonitorPictures()[0].picture, same);
    EXPECT_EQ(MonitorPictures()[1].picture, same == Picture('b') ? Picture('e') : Picture('b'));
}

// The form showing a.bmp, then its changes held aside as a download
// holds them.
class CloudDownloads : public CloudPictures {
protected:
    TFormMain& StartShowingA(const std::string& online) {
        TFormMain& form = StartWith(online);
        files.SetOnlineOnly(Picture('a'), false);
        EXPECT_TRUE(form.SetWallpaper(Picture('a'), true));
        form.NotifyIcon.AttachPeer(&balloons);
        before = ReadWholeFile(WallpaperFile());
        threads.held = true;
        return form;
    }

    void ExpectWallpaperA(const TFormMain& form) {
        EXPECT_FALSE(ChangeRunning(form));
        EXPECT_FALSE(form.TimerDownloadLimit.Enabled());
        EXPECT_EQ(ShownPicture(form), Picture('a'));
        EXPECT_EQ(registry.GetString(kUser, kKey, "ImagePath"), Picture('a'));
        EXPECT_EQ(ReadWholeFile(WallpaperFile()), before);
    }

    static std::string Unreadable(char name) {
        return std::string("Orvane cannot read \"") + name + ".bmp\": the wallpaper stays as it was.";
    }

    CountedBalloons balloons;
    std::vector<uint8_t> before;
};

TEST_F(CloudDownloads, TheIconTurnsWhileAPictureChosenInTheMenuDownloads) {
    TFormMain& form = StartShowingA("b");
    form.ChoosePicture(Picture('b'));
    EXPECT_TRUE(ChangeRunning(form));
    EXPECT_TRUE(form.TimerDownloadLimit.Enabled());
    EXPECT_EQ(form.TimerDownloadLimit.Interval(), 60000u);
    threads.RunAll();
    EXPECT_FALSE(ChangeRunning(form));
    EXPECT_FALSE(form.TimerDownloadLimit.Enabled());
    EXPECT_EQ(ShownPicture(form), Picture('b'));
    EXPECT_TRUE(balloons.shown.empty());
}

TEST_F(CloudDownloads, AStoredPictureIsNotBounded) {
    TFormMain& form = StartShowingA("b");
    form.ChoosePicture(Picture('c'));
    EXPECT_TRUE(ChangeRunning(form));
    EXPECT_FALSE(form.TimerDownloadLimit.Enabled());
    threads.RunAll();
    EXPECT_EQ(ShownPicture(form), Picture('c'));
}

// A minute on the download: the change stops, told once, the wallpaper
// as it was; the download that ends later changes nothing.
TEST_F(CloudDownloads, AMinuteOnADownloadStopsTheChangeToldOnce) {
    TFormMain& form = StartShowingA("b");
    form.ChoosePicture(Picture('b'));
    form.TimerDownloadLimit.Tick();
    ExpectWallpaperA(form);
    form.TimerDownloadLimit.Tick();  // a tick already on its way
    threads.RunAll();
    ExpectWallpaperA(form);
    EXPECT_EQ(balloons.shown, std::vector<std::string>{Unreadable('b')});
    form.RebuildTrayMenu();
    EXPECT_FALSE(form.state.changeInProgress);

    // The next change runs as ever.
    form.ChoosePicture(Picture('c'));
    threads.RunAll();
    EXPECT_EQ(ShownPicture(form), Picture('c'));
}

// A change asked for during the download runs once it has been stopped.
TEST_F(CloudDownloads, AChangeAskedForDuringTheDownloadRunsAfterTheStop) {
    TFormMain& form = StartShowingA("b");
    form.ChoosePicture(Picture('b'));
    form.ChoosePicture(Picture('c'));
    form.TimerDownloadLimit.Tick();
    EXPECT_TRUE(ChangeRunning(form));
    threads.RunAll();
    EXPECT_EQ(ShownPicture(form), Picture('c'));
    EXPECT_EQ(balloons.shown, std::vector<std::string>{Unreadable('b')});
}

// Automatic changes on a collection that is all in the cloud, while the
// cloud does not answer: each one stops, the first one alone is told,
// until a change shows a picture again.
TEST_F(CloudDownloads, AutomaticChangesStoppedOneAfterAnotherAreToldOnce) {
    TFormMain& form = StartShowingA("bcdef");
    files.SetOnlineOnly(Picture('a'), true);
    form.LoadImageFolder(windowsDir, false);
    threads.RunAll();
    for (int change = 0; change < 3; ++change) {
        form.TimerChangeWallPaper.Tick();
        ASSERT_TRUE(form.TimerDownloadLimit.Enabled()) << change;
        form.TimerDownloadLimit.Tick();
        ExpectWallpaperA(form);
    }
    threads.RunAll();
    ExpectWallpaperA(form);
    ASSERT_EQ(balloons.shown.size(), 1u);

    form.TimerChangeWallPaper.Tick();
    threads.RunAll();  // the cloud answers again
    EXPECT_NE(ShownPicture(form), Picture('a'));
    form.TimerChangeWallPaper.Tick();
    form.TimerDownloadLimit.Tick();
    EXPECT_EQ(balloons.shown.size(), 2u);
}

// A download that fails is a picture that cannot be read: told once, the
// wallpaper as it was, nothing tried again.
TEST_F(CloudDownloads, AFailedDownloadIsToldOnce) {
    TFormMain& form = StartShowingA("b");
    ReplaceFileContent(Picture('b'), std::vector<uint8_t>{'n', 'o', 'n', 'e'});
    form.ChoosePicture(Picture('b'));
    EXPECT_TRUE(ChangeRunning(form));
    EXPECT_EQ(threads.asideWork.size(), 1u);
    threads.RunAll();
    ExpectWallpaperA(form);
    form.TimerDownloadLimit.Tick();
    EXPECT_EQ(balloons.shown, std::vector<std::string>{Unreadable('b')});
}

}  // namespace
}  // namespace orvane
