// A picture folder that is not there at start (a network drive not
// reconnected yet, a USB drive not plugged in) or whose watch ends (a
// share that went away, a drive being removed): kept, and loaded once it
// can be watched again.

#include "fakes/fake_folder_monitor_peer.h"
#include "support/main_window_fixture.h"

namespace orvane {
namespace {

TEST(FolderMonitorRetry, StartsALostWatchAgainAndReportsOneChangeOnlyThen) {
    FolderMonitor monitor;
    FakeFileSystem files;
    FakeFolderMonitorPeer peer(files);
    int changes = 0;
    monitor.OnChange = [&] { ++changes; };
    monitor.AttachPeer(&peer);
    monitor.SetDirectory("E:\\P");

    monitor.Retry();  // inactive: nothing to retry
    EXPECT_TRUE(peer.watches.empty());
    monitor.SetActive(true);
    EXPECT_FALSE(monitor.Watching());
    monitor.Retry();
    EXPECT_EQ(changes, 0);

    files.AddFolder("E:\\P");
    monitor.Retry();
    EXPECT_TRUE(monitor.Watching());
    EXPECT_EQ(changes, 1);
    monitor.Retry();  // watching: nothing to do
    EXPECT_EQ(peer.watches.size(), 3u);
    EXPECT_EQ(changes, 1);

    monitor.Lost();
    peer.reachable = false;
    monitor.Retry();
    EXPECT_FALSE(monitor.Watching());
    EXPECT_EQ(changes, 1);
    peer.reachable = true;
    monitor.Retry();
    EXPECT_EQ(changes, 2);

    monitor.Lost();
    monitor.SetActive(false);
    monitor.Retry();
    EXPECT_EQ(changes, 2);
}

class FolderAvailability : public MainWindowTest {
protected:
    FolderAvailability() : peer(files) {}

    TFormMain& StartWatched(const std::string& storedFolder) {
        registry.PutString(kUser, kKey, "ImagesDir", storedFolder);
        window = std::make_unique<TFormMain>(services);
        window->DiscMonitor.AttachPeer(&peer);
        window->FormCreate();
        return *window;
    }

    FakeFolderMonitorPeer peer;
};

TEST_F(FolderAvailability, KeepsAStoredFolderThatIsMissingAtStartAndLoadsItWhenItAppears) {
    TFormMain& form = StartWatched("E:\\Pictures");
    EXPECT_EQ(ShownFolder(form), "E:\\Pictures");
    EXPECT_EQ(form.ComboBoxImageFolder.Text(), "E:\\Pictures");
    EXPECT_TRUE(CollectionPictures(form).empty());
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), "Folder containing the wallpapers (0)");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(form.TimerFolderRetry.Enabled());
    EXPECT_EQ(form.TimerFolderRetry.Interval(), 60000u);

    form.TimerFolderRetry.Tick();  // still away
    EXPECT_TRUE(CollectionPictures(form).empty());

    files.AddFile("E:\\Pictures\\b.jpg");
    files.AddFile("E:\\Pictures\\a.jpg");
    form.TimerFolderRetry.Tick();
    EXPECT_EQ(CollectionPictures(form), (std::vector<std::string>{"E:\\Pictures\\a.jpg", "E:\\Pictures\\b.jpg"}));
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), "Folder containing the wallpapers (2)");
    EXPECT_TRUE(form.DiscMonitor.Watching());
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagesDir"), "E:\\Pictures");

    const size_t listed = files.ListedFolders().size();
    form.TimerFolderRetry.Tick();  // watched now: no rescan
    EXPECT_EQ(files.ListedFolders().size(), listed);
}

TEST_F(FolderAvailability, RescansOnceWhenALostWatchCanStartAgain) {
    files.AddFile("D:\\Share\\a.jpg");
    TFormMain& form = StartWatched("D:\\Share");
    ASSERT_TRUE(form.DiscMonitor.Watching());

    form.DiscMonitor.Lost();  // the share went away, or the drive is being removed
    peer.reachable = false;
    files.AddFile("D:\\Share\\b.jpg");
    form.TimerFolderRetry.Tick();
    EXPECT_EQ(CollectionPictures(form).size(), 1u);
    EXPECT_FALSE(form.DiscMonitor.Watching());

    peer.reachable = true;
    const size_t listed = files.ListedFolders().size();
    form.TimerFolderRetry.Tick();
    EXPECT_EQ(CollectionPictures(form), (std::vector<std::string>{"D:\\Share\\a.jpg", "D:\\Share\\b.jpg"}));
    EXPECT_EQ(files.ListedFolders().size(), listed + 1);
    EXPECT_TRUE(form.DiscMonitor.Watching());
}

// The window's start does not wait for the watch; the minute's retry on a
// watch that hangs rescans once the new watch answers.
TEST_F(FolderAvailability, ShowsTheFolderWhileItsWatchHangsAndRescansOnceARetryWatches) {
    peer.held = true;
    files.AddFile("D:\\Share\\a.jpg");
    TFormMain& form = StartWatched("D:\\Share");
    EXPECT_EQ(CollectionPictures(form), (std::vector<std::string>{"D:\\Share\\a.jpg"}));
    EXPECT_EQ(peer.watches, (std::vector<std::string>{"D:\\Share"}));
    EXPECT_FALSE(form.DiscMonitor.Watching());

    files.AddFile("D:\\Share\\b.jpg");
    form.TimerFolderRetry.Tick();
    ASSERT_EQ(peer.watches.size(), 2u);
    const size_t listed = files.ListedFolders().size();
    peer.Answer(1);
    EXPECT_EQ(CollectionPictures(form), (std::vector<std::string>{"D:\\Share\\a.jpg", "D:\\Share\\b.jpg"}));
    EXPECT_EQ(files.ListedFolders().size(), listed + 1);

    // The rescan watches anew; the first opening's late answer is dropped.
    ASSERT_EQ(peer.watches.size(), 3u);
    peer.Answer(2);
    peer.Answer(0);
    EXPECT_TRUE(form.DiscMonitor.Watching());
    EXPECT_EQ(files.ListedFolders().size(), listed + 1);
}

}  // namespace
}  // namespace orvane
