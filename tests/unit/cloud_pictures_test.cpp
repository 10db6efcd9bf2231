// Cloud placeholders (OneDrive "online only" files) in the collection:
// listed and counted like any picture, left out of random picks while a
// picture stored on this computer is there.

#include <set>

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

}  // namespace
}  // namespace orvane
