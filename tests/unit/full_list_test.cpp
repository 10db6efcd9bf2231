#include <algorithm>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/paths.h"
#include "desktop/monitor_pictures.h"
#include "support/main_window_fixture.h"
#include "support/test_monitors.h"

namespace orvane {
namespace {

class FullList : public MainWindowTest {
protected:
    TFormMain& StartWithPictures() {
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
            pictures.push_back(WritePicture(name, 200 + 50 * int(pictures.size()), 150, MakeColor(30, 90, 200)));
        return Start();
    }

    size_t IndexOf(TFormMain& form, const std::string& caption) {
        const auto& items = form.PopupMenuTray.Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->caption == caption) return i;
        throw std::runtime_error("no menu item " + caption);
    }

    void OpenList(TFormMain& form, int x = 10, int y = 10) {
        form.PopupMenuTray.SetOpenedAt(x, y);
        form.PopupMenuTray.Choose(IndexOf(form, system.userDefaultLanguage == 0x040C ? "&Liste complète..." : "&Full list..."));
    }

    std::vector<std::string> ShownPictures() const {
        std::vector<std::string> shown;
        for (const MonitorPicture& entry : MonitorPictures()) shown.push_back(entry.picture);
        return shown;
    }

    std::vector<std::string> pictures;
};

TEST_F(FullList, OpensFromTheTrayMenuInTheUsersLanguageWithThePictureShownSelected) {
    for (const uint16_t language : {uint16_t(0x0409), uint16_t(0x040C)}) {
        system.userDefaultLanguage = language;
        pictureList = FakePictureListWindow();
        pictures.clear();
        TFormMain& form = StartWithPictures();
        form.ChoosePicture(pictures[1]);
        OpenList(form, 300, 200);
        ASSERT_TRUE(pictureList.IsOpen());
        EXPECT_TRUE(dialogs.messages.empty()) << "no box says it is not active";
        EXPECT_EQ(pictureList.shownTexts.title, language == 0x040C ? "Liste complète" : "Full list");
        EXPECT_EQ(pictureList.shownTexts.pixelsColumn, language == 0x040C ? "Taille (pixels)" : "Size (pixels)");
        EXPECT_EQ(pictureList.shownPlace.x, 300);
        EXPECT_EQ(pictureList.shownPlace.clientWidth, form.form.ClientWidth());
        PictureList& model = pictureList.Model();
        ASSERT_EQ(model.Count(), 3u);
        EXPECT_EQ(model.Chosen(), pictures[1]);
        EXPECT_EQ(model.Row(0).name, "a.bmp");
        EXPECT_EQ(model.Row(0).folder, windowsDir);

        // One window at a time: the item again brings it forward.
        OpenList(form);
        EXPECT_EQ(pictureList.broughtForward, 1);
        EXPECT_EQ(pictureList.shownPlace.x, 300);
    }
}

TEST_F(FullList, TheChoiceMakesTheWallpaperFileATrayMenuPickOfThatPictureMakes) {
    TFormMain& form = StartWithPictures();
    form.ChoosePicture(pictures[2]);
    const std::vector<uint8_t> picked = ReadWholeFile(WallpaperFile());
    form.ChoosePicture(pictures[0]);
    OpenList(form);
    pictureList.Model().SetFilter("B.B");
    EXPECT_EQ(pictureList.Model().Chosen(), std::nullopt) << "a.bmp is filtered out";
    pictureList.ChooseSelected();
    EXPECT_EQ(ShownPicture(form), pictures[0]);
    pictureList.Model().SetFilter("C");
    pictureList.Model().Select(0);
    pictureList.ChooseSelected();
    EXPECT_EQ(ShownPicture(form), pictures[2]);
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), picked);
}

TEST_F(FullList, FollowsARescanKeepingTheSelectedPictureAndMarksPlaceholdersAndUnreadablePictures) {
    TFormMain& form = StartWithPictures();
    files.AddOnlineOnlyFile(pictures[2]);
    files.AddFile(windowsDir + "\\broken.bmp");  // listed, never written
    form.DiscMonitorChange();
    form.ChoosePicture(windowsDir + "\\broken.bmp");
    OpenList(form);
    pictureList.Model().SelectPath(pictures[1]);
    files.AddFile(windowsDir + "\\0.bmp");
    form.DiscMonitorChange();
    EXPECT_EQ(pictureList.rowsChanged, 1);
    PictureList& model = pictureList.Model();
    ASSERT_EQ(model.Count(), 5u);
    EXPECT_EQ(model.Row(0).name, "0.bmp");
    EXPECT_EQ(model.Chosen(), pictures[1]);
    for (size_t i = 0; i < model.Count(); ++i) {
        EXPECT_EQ(model.Row(i).marks.onlineOnly, model.Row(i).path == pictures[2]) << model.Row(i).path;
        EXPECT_EQ(model.Row(i).marks.unreadable, model.Row(i).name == "broken.bmp") << model.Row(i).path;
    }

    pictureList.CloseByUser();
    files.AddFile(windowsDir + "\\1.bmp");
    form.DiscMonitorChange();
    EXPECT_EQ(pictureList.rowsChanged, 1) << "a closed list is not rebuilt";
}

TEST_F(FullList, RowsInViewGetThumbnailsMadeAsideNoneForPlaceholdersAndNoneForRowsMadeAgainMeanwhile) {
    TFormMain& form = StartWithPictures();
    files.AddOnlineOnlyFile(pictures[2]);
    form.DiscMonitorChange();
    OpenList(form);
    PictureList& model = pictureList.Model();
    std::vector<PictureList::Key> keys;
    for (size_t i = 0; i < model.Count(); ++i) keys.push_back(model.KeyAt(i));
    pictureList.Actions().RowsInView(keys);
    ASSERT_EQ(pictureList.thumbnails.size(), 2u) << "the cloud placeholder is not downloaded for its thumbnail";
    const PictureList::Key first = *model.KeyOfPath(pictures[0]);
    EXPECT_EQ(pictureList.thumbnails.at(first), 96) << "200 x 150 made 96 wide";
    EXPECT_EQ(model.RowOf(first).width, 200);
    EXPECT_EQ(model.RowOf(first).height, 150);
    EXPECT_FALSE(pictureList.thumbnails.contains(*model.KeyOfPath(pictures[2])));

    // Asked again, from the cache this time, while the list is closed and
    // opened again, its rows made anew: the thumbnails on their way are
    // dropped, and so are the rows waiting behind them.
    pictureList.thumbnails.clear();
    threads.held = true;
    pictureList.Actions().RowsInView({first});
    pictureList.Actions().RowsInView({*model.KeyOfPath(pictures[1])});
    pictureList.CloseByUser();
    OpenList(form);
    threads.RunAll();
    EXPECT_TRUE(pictureList.thumbnails.empty());
    pictureList.Actions().RowsInView({*model.KeyOfPath(pictures[1])});
    threads.RunAll();
    EXPECT_EQ(pictureList.thumbnails.size(), 1u);
}

TEST_F(FullList, ItsPictureActionsAreTheTraysAndItsRowsFollowTheNeverShownMark) {
    TFormMain& form = StartWithPictures();
    form.ChoosePicture(pictures[0]);
    OpenList(form);
    PictureListActions& actions = pictureList.Actions();
    const auto marked = [this](const std::string& path) {
        PictureList& model = pictureList.Model();
        return model.RowOf(*model.KeyOfPath(path)).marks.neverShown;
    };
    actions.NeverShowPicture(pictures[1]);
    EXPECT_TRUE(actions.IsNeverShown(pictures[1]));
    EXPECT_TRUE(marked(pictures[1]));
    EXPECT_FALSE(marked(pictures[0]));
    EXPECT_EQ(ShownPicture(form), pictures[0]) << "a picture not shown changes nothing on the desktop";
    actions.NeverShowPicture(pictures[0]);
    EXPECT_EQ(ShownPicture(form), pictures[2]) << "the only picture left to show";
    actions.ShowPictureAgain(pictures[1]);
    EXPECT_FALSE(marked(pictures[1]));
    EXPECT_TRUE(marked(pictures[0]));

    actions.OpenPicture(pictures[2]);
    actions.ShowPictureInFolder(pictures[2]);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"open:" + pictures[2], "show:" + pictures[2]}));
}

using test::Display;

TEST_F(FullList, TheChoiceGoesToTheMonitorWhereTheListWasOpenedOrToEveryOneWithTheSamePicture) {
    system.monitors = {Display(1, 800, 600, 0, 0), Display(2, 480, 800, -480, -100)};
    system.screenWidth = 800;
    system.screenHeight = 600;
    TFormMain& form = StartWithPictures();
    form.PopupMenuTray.SetOpenedAt(10, 10);
    form.ChoosePicture(pictures[0]);
    form.PopupMenuTray.SetOpenedAt(-20, 10);
    form.ChoosePicture(pictures[0]);
    ASSERT_EQ(ShownPictures(), (std::vector<std::string>{pictures[0], pictures[0]}));

    OpenList(form, -20, 650);  // on the portrait monitor
    form.PopupMenuTray.SetOpenedAt(790, 500);  // the menu opened elsewhere since
    pictureList.Model().SelectPath(pictures[1]);
    pictureList.ChooseSelected();
    EXPECT_EQ(ShownPictures(), (std::vector<std::string>{pictures[0], pictures[1]}));

    form.PopupMenuTray.Choose(IndexOf(form, "Same picture on every &monitor"));
    pictureList.Model().SelectPath(pictures[2]);
    pictureList.ChooseSelected();
    EXPECT_EQ(ShownPictures(), (std::vector<std::string>{pictures[2], pictures[2]}));
}

}  // namespace
}  // namespace orvane
