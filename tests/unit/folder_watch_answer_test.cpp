// The folder watch answers later (its folder may sit on a share that does
// not answer): the monitor counts as watching only once the latest watch
// said so; an answer overtaken by a newer watch or a suspension is dropped,
// and a watch that never answers is tried again by the retries.

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "fakes/fake_file_system.h"
#include "fakes/fake_folder_monitor_peer.h"

namespace orvane {
namespace {

class HeldWatch : public ::testing::Test {
protected:
    HeldWatch() {
        peer.held = true;
        files.AddFolder("E:\\P");
        files.AddFolder("E:\\Q");
        monitor.OnChange = [this] { ++changes; };
        monitor.AttachPeer(&peer);
        monitor.SetDirectory("E:\\P");
    }

    FakeFileSystem files;
    FakeFolderMonitorPeer peer{files};
    FolderMonitor monitor;
    int changes = 0;
};

TEST_F(HeldWatch, WatchesOnlyOnceTheAnswerComesAndReportsNoChangeForAFirstWatch) {
    monitor.SetActive(true);
    EXPECT_FALSE(monitor.Watching());
    peer.Answer(0);
    EXPECT_TRUE(monitor.Watching());
    EXPECT_EQ(changes, 0);
}

// A watch overtaken before its answer came: that answer, given before or
// after the latest one's, changes nothing; the latest's alone counts.
struct OvertakingCase {
    const char* name;
    std::function<void(FolderMonitor&)> overtake;
    bool latestWatches;  // the monitor watches once the latest answers
    int changes;         // and reports this many changes
};

void PrintTo(const OvertakingCase& overtaking, std::ostream* out) { *out << overtaking.name; }

class OvertakenWatch : public HeldWatch, public ::testing::WithParamInterface<std::tuple<OvertakingCase, bool>> {};

TEST_P(OvertakenWatch, DropsTheOlderAnswer) {
    const auto& [overtaking, olderLast] = GetParam();
    monitor.SetActive(true);
    overtaking.overtake(monitor);
    const size_t latest = peer.watches.size() - 1;

    if (!olderLast) peer.Answer(0);
    EXPECT_FALSE(monitor.Watching());
    EXPECT_EQ(changes, 0);
    if (latest > 0) peer.Answer(latest);
    if (olderLast) {
        peer.reachable = false;  // the share went away as the older opening ended
        peer.Answer(0);
    }
    EXPECT_EQ(monitor.Watching(), overtaking.latestWatches);
    EXPECT_EQ(changes, overtaking.changes);
}

const OvertakingCase kOvertakings[] = {
    {"Suspended", [](FolderMonitor& monitor) { monitor.SetActive(false); }, false, 0},
    {"WatchedAgain",
     [](FolderMonitor& monitor) {
         monitor.SetActive(false);
         monitor.SetDirectory("E:\\Q");
         monitor.SetActive(true);
     },
     true, 0},
    {"Retried", [](FolderMonitor& monitor) { monitor.Retry(); }, true, 1},
    {"Detached", [](FolderMonitor& monitor) { monitor.AttachPeer(nullptr); }, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, OvertakenWatch, ::testing::Combine(::testing::ValuesIn(kOvertakings), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "OlderLast" : "OlderFirst");
                         });

// The opening hangs: each minute's retry orders a fresh watch in place of
// the one still owed, the first that answers watching reports the change
// missed, and the openings that end late are dropped.
TEST_F(HeldWatch, RetriesAWatchThatHangs) {
    monitor.SetActive(true);
    monitor.Retry();
    monitor.Retry();
    ASSERT_EQ(peer.watches.size(), 3u);
    EXPECT_FALSE(monitor.Watching());

    peer.Answer(2);
    EXPECT_TRUE(monitor.Watching());
    EXPECT_EQ(changes, 1);
    peer.reachable = false;
    peer.Answer(0);
    peer.Answer(1);
    EXPECT_TRUE(monitor.Watching());
    EXPECT_EQ(changes, 1);

    monitor.Retry();  // watching: nothing to do
    EXPECT_EQ(peer.watches.size(), 3u);
}

}  // namespace
}  // namespace orvane
