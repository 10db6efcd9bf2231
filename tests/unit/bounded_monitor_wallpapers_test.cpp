#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fakes/recording_log.h"
#include "fakes/stalling_monitor_wallpapers.h"
#include "desktop/bounded_monitor_wallpapers.h"
#include "base/worker_threads.h"

namespace orvane {
namespace {

class BoundedMonitorWallpapers : public ::testing::Test {
protected:
    ~BoundedMonitorWallpapers() override { gate->Open(); }

    std::unique_ptr<MonitorWallpapers> Open(const std::string& stallsAt, std::chrono::milliseconds limit,
                                            std::function<void()> whileWaiting = {}) {
        return OpenBoundedMonitorWallpapers(
            [=, this] { return std::make_unique<StallingMonitorWallpapers>(ids, stallsAt, gate, record); }, limit,
            log, std::move(whileWaiting));
    }

    RecordingLog log;
    std::vector<std::string> ids{"MON1", "MON2"};
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<ObjectRecord> record = std::make_shared<ObjectRecord>();
};

TEST_F(BoundedMonitorWallpapers, AnswersInTimeAreTheObjects) {
    auto wallpapers = Open("", kGenerousLimit);
    ASSERT_NE(wallpapers, nullptr);
    EXPECT_EQ(wallpapers->MonitorIds(), ids);
    EXPECT_TRUE(wallpapers->SetWallpaper("MON2", "C:\\b.bmp"));
    EXPECT_EQ(wallpapers->Wallpaper("MON1"), "shown-on-MON1");
    EXPECT_TRUE(wallpapers->SetPosition(true));
    EXPECT_FALSE(wallpapers->SetPosition(false));
    EXPECT_EQ(record->Calls(),
              (std::vector<std::string>{"ids", "wallpaper", "wallpaper:MON2:C:\\b.bmp", "get", "position", "position"}));
}

TEST_F(BoundedMonitorWallpapers, TheObjectIsMadeCalledAndDestroyedOnAThreadOfItsOwn) {
    Open("", kGenerousLimit)->MonitorIds();
    std::lock_guard lock(record->mutex);
    EXPECT_NE(record->madeOn, std::thread::id());
    EXPECT_NE(record->madeOn, std::this_thread::get_id());
    EXPECT_EQ(record->destroyedOn, record->madeOn);
    for (const std::thread::id& thread : record->calledOn) EXPECT_EQ(thread, record->madeOn);
}

struct StallCase {
    const char* name;
    const char* stallsAt;
};

class CallsThatRunOut : public BoundedMonitorWallpapers, public ::testing::WithParamInterface<StallCase> {};

// The object's thread is still inside the stalled call: the later calls
// never reach the object, and letting the object go does not wait for it.
TEST_P(CallsThatRunOut, AreRefusalsAndSoIsEveryLaterCall) {
    std::atomic<int> waitingTurns = 0;
    auto wallpapers = Open(GetParam().stallsAt, kShortLimit, [&] { ++waitingTurns; });
    ASSERT_NE(wallpapers, nullptr);
    const std::vector<std::string> answers = {
        wallpapers->MonitorIds().empty() ? "no ids" : "ids",
        wallpapers->SetWallpaper("MON1", "C:\\a.bmp") ? "accepted" : "refused",
        wallpapers->Wallpaper("MON1").empty() ? "no file" : "file",
        wallpapers->SetPosition(true) ? "accepted" : "refused",
    };
    const std::vector<std::string> reached = record->Calls();
    wallpapers.reset();
    EXPECT_EQ(reached.back(), GetParam().stallsAt);
    const std::vector<std::string> steps = {"ids", "wallpaper", "get", "position"};
    const std::vector<std::string> inTime = {"ids", "accepted", "file", "accepted"};
    const std::vector<std::string> refused = {"no ids", "refused", "no file", "refused"};
    bool stalled = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        stalled = stalled || steps[i] == GetParam().stallsAt;
        EXPECT_EQ(answers[i], stalled ? refused[i] : inTime[i]) << steps[i];
    }
    EXPECT_GT(waitingTurns.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, CallsThatRunOut,
                         ::testing::Values(StallCase{"Ids", "ids"}, StallCase{"SetWallpaper", "wallpaper"},
                                           StallCase{"Wallpaper", "get"}, StallCase{"Position", "position"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoundedMonitorWallpapers, NoObjectWhenTheOpeningGivesNoneRunsOutOrGetsNoThread) {
    EXPECT_EQ(OpenBoundedMonitorWallpapers([] { return std::unique_ptr<MonitorWallpapers>(); }, kGenerousLimit, log),
              nullptr);
    EXPECT_EQ(OpenBoundedMonitorWallpapers(
                  [gate = gate] {
                      gate->Wait();
                      return std::unique_ptr<MonitorWallpapers>();
                  },
                  kShortLimit, log),
              nullptr);
    {
        const FailedThreadStarts refused(1);
        EXPECT_EQ(Open("", kGenerousLimit), nullptr);
    }
    EXPECT_TRUE(record->Calls().empty());
}

// The shell's object raising (a COM error, a failed allocation) is a
// refusal like any other, and its error goes to the log.
TEST_F(BoundedMonitorWallpapers, ACallThatRaisesIsARefusalWrittenToTheLog) {
    const std::unique_ptr<MonitorWallpapers> wallpapers = OpenBoundedMonitorWallpapers(
        [] {
            struct Raising : StallingMonitorWallpapers {
                using StallingMonitorWallpapers::StallingMonitorWallpapers;
                bool SetPosition(bool) override { throw std::runtime_error("the shell is gone"); }
            };
            return std::make_unique<Raising>(std::vector<std::string>{"MON1"}, "", std::make_shared<Gate>(),
                                             std::make_shared<ObjectRecord>());
        },
        kGenerousLimit, log);
    ASSERT_NE(wallpapers, nullptr);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(wallpapers->SetPosition(true));
    EXPECT_EQ(log.lines,
              std::vector<std::string>{"The desktop's per-monitor wallpaper object failed: the shell is gone"});
}

}  // namespace
}  // namespace orvane
