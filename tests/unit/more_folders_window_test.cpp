// The main window with further picture folders: the collection, its count
// and the cycle take them all; the dialog edits them; each is watched and
// a missing one retried; without any stored the window is as it was.

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fakes/fake_folder_monitor_peer.h"
#include "support/main_window_fixture.h"

namespace orvane {
namespace {

class MoreFoldersWindow : public MainWindowTest {
protected:
    void SetUp() override {
        moreDir = (temporary / "more").string();
        files.AddFolder(moreDir);
        for (int i = 0; i < 3; ++i) {
            const std::string name = std::string(1, char('a' + i)) + ".bmp";
            mainPictures.push_back(WritePicture(name, 64, 48, MakeColor(uint8_t(40 * i), 90, 200)));
            morePictures.push_back(WritePicture("more-" + name, 48, 64, MakeColor(200, uint8_t(40 * i), 90), moreDir));
        }
    }

    // Starts with the further folders stored, each watched by a fake peer.
    TFormMain& StartWith(const std::vector<std::string>& stored) {
        registry.PutStrings(kUser, kKey, "MoreImageFolders", stored);
        return StartWatched();
    }
    TFormMain& StartWatched() {
        window = std::make_unique<TFormMain>(services);
        window->makeFolderWatch = [this](FolderMonitor& monitor) -> std::unique_ptr<FolderMonitorPeer> {
            auto peer = std::make_unique<FakeFolderMonitorPeer>(files);
            monitor.AttachPeer(peer.get());
            peers.push_back(peer.get());
            monitors.push_back(&monitor);
            return peer;
        };
        window->FormCreate();
        return *window;
    }
    std::set<std::string> Changes(TFormMain& form, int count) {
        std::set<std::string> shown;
        for (int i = 0; i < count; ++i) {
            PressHotKey(form, kActionChangeNow);
            shown.insert(ShownPicture(form));
        }
        return shown;
    }
    std::set<std::string> AllPictures() const {
        std::set<std::string> all(mainPictures.begin(), mainPictures.end());
        all.insert(morePictures.begin(), morePictures.end());
        return all;
    }

    std::string moreDir;
    std::vector<std::string> mainPictures;
    std::vector<std::string> morePictures;
    std::vector<FakeFolderMonitorPeer*> peers;
    std::vector<FolderMonitor*> monitors;
};

TEST_F(MoreFoldersWindow, TheCollectionTheCountAndTheCycleTakeEveryFolder) {
    TFormMain& form = StartWith({moreDir});
    const std::vector<std::string> collection = CollectionPictures(form);
    EXPECT_EQ(std::set<std::string>(collection.begin(), collection.end()), AllPictures());
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), "Folder containing the wallpapers (6)");
    EXPECT_EQ(Changes(form, 6), AllPictures());
    // The main folder stays the folder box's.
    EXPECT_EQ(ShownFolder(form), windowsDir);
}

TEST_F(MoreFoldersWindow, AFolderNestedInTheMainOneOrNamedTwiceCountsItsPicturesOnce) {
    const std::string nested = windowsDir + "\\Sub";
    WritePicture("nested.bmp", 32, 32, MakeColor(1, 2, 3), nested);
    registry.PutDword(kUser, kKey, "CheckBoxIncSubFolders", 1);
    // The nested folder as the user typed it, in another case.
    TFormMain& form = StartWith({windowsDir + "\\SUB\\**", moreDir, moreDir + "\\"});
    EXPECT_EQ(CollectionPictures(form).size(), 7u);
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), "Folder containing the wallpapers (7)");
}

TEST_F(MoreFoldersWindow, WithoutAnyStoredTheWindowIsAsBeforeAndStoresNone) {
    TFormMain& form = StartWatched();
    EXPECT_EQ(CollectionPictures(form), mainPictures);
    EXPECT_TRUE(form.moreFolders.empty());
    EXPECT_TRUE(peers.empty());
    Changes(form, 3);
    EXPECT_FALSE(registry.Has(kUser, kKey, "MoreImageFolders"));
}

TEST_F(MoreFoldersWindow, AMissingFolderIsKeptWatchedAndTakenWhenItComes) {
    const std::string away = (temporary / "away").string();
    TFormMain& form = StartWith({away + "\\**"});
    EXPECT_EQ(CollectionPictures(form), mainPictures);
    ASSERT_EQ(peers.size(), 1u);
    EXPECT_FALSE(peers[0]->watching);
    form.TimerFolderRetry.Tick();  // still away
    EXPECT_EQ(CollectionPictures(form).size(), 3u);

    WritePicture("back.bmp", 32, 32, MakeColor(9, 9, 9), away);
    form.TimerFolderRetry.Tick();
    EXPECT_TRUE(peers[0]->watching);
    EXPECT_EQ(CollectionPictures(form).size(), 4u);
    EXPECT_EQ(FoldersFromStored(registry.Get(kUser, kKey, "MoreImageFolders")->strings),
              (std::vector<PictureFolder>{{away, true}}));
}

TEST_F(MoreFoldersWindow, AChangeInAFurtherFolderLoadsTheCollectionAgain) {
    TFormMain& form = StartWith({moreDir});
    ASSERT_EQ(peers.size(), 1u);
    EXPECT_EQ(peers[0]->watches.back(), moreDir);
    ASSERT_TRUE(peers[0]->watching);
    files.AddFile(moreDir + "\\new.jpg");
    form.TimerFolderRetry.Tick();  // watching: nothing to retry
    EXPECT_EQ(CollectionPictures(form).size(), 6u);
    // The system's notification, as the peer hands it on.
    monitors[0]->Changed();
    EXPECT_EQ(CollectionPictures(form).size(), 7u);
}

TEST_F(MoreFoldersWindow, TheDialogAddsAndRemovesFoldersStoredAsAList) {
    TFormMain& form = StartWatched();
    folderPicker.answer = moreDir;
    moreFoldersDialog.user = [](const MoreFoldersDialogContent& content, MoreFoldersList& list) {
        const std::optional<std::string> picked = content.pickFolder();
        if (picked) list.Add(*picked);
        list.SetIncludeSubfolders(0, true);
        return true;
    };
    form.ButtonMoreFolders.Click();
    ASSERT_EQ(moreFoldersDialog.shown.size(), 1u);
    EXPECT_EQ(moreFoldersDialog.shown[0].title, "More picture folders");
    EXPECT_EQ(moreFoldersDialog.shown[0].mainFolder, windowsDir);
    EXPECT_EQ(registry.Get(kUser, kKey, "MoreImageFolders")->strings, std::vector<std::string>{moreDir + "\\**"});
    EXPECT_EQ(CollectionPictures(form).size(), 6u);
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), "Folder containing the wallpapers (6)");
    EXPECT_EQ(peers.size(), 1u);

    // Cancel changes nothing.
    moreFoldersDialog.user = [](const MoreFoldersDialogContent&, MoreFoldersList& list) {
        list.Remove(0);
        return false;
    };
    form.ButtonMoreFolders.Click();
    EXPECT_EQ(CollectionPictures(form).size(), 6u);
    EXPECT_EQ(moreFoldersDialog.shown[1].folders, (std::vector<PictureFolder>{{moreDir, true}}));

    moreFoldersDialog.user = [](const MoreFoldersDialogContent&, MoreFoldersList& list) {
        list.Remove(0);
        return true;
    };
    form.ButtonMoreFolders.Click();
    EXPECT_FALSE(registry.Has(kUser, kKey, "MoreImageFolders"));
    EXPECT_EQ(CollectionPictures(form), mainPictures);

    // Read back at the next start.
    form.ButtonMoreFolders.Click();
    window.reset();
    peers.clear();
    monitors.clear();
    registry.PutStrings(kUser, kKey, "MoreImageFolders", {moreDir});
    EXPECT_EQ(StartWatched().moreFolders, (std::vector<PictureFolder>{{moreDir, false}}));
}

TEST_F(MoreFoldersWindow, AListStoredAsAnotherTypeIsReportedAndRemoved) {
    registry.PutString(kUser, kKey, "MoreImageFolders", moreDir);
    TFormMain& form = StartWatched();
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_NE(dialogs.errors[0].find("'MoreImageFolders'"), std::string::npos);
    EXPECT_FALSE(registry.Has(kUser, kKey, "MoreImageFolders"));
    EXPECT_EQ(CollectionPictures(form), mainPictures);
}

}  // namespace
}  // namespace orvane
