#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/worker_threads.h"
#include "desktop/bounded_active_desktop.h"
#include "fakes/stalling_active_desktop.h"

namespace orvane {
namespace {

class BoundedActiveDesktop : public ::testing::Test {
protected:
    ~BoundedActiveDesktop() override { gate->Open(); }

    std::unique_ptr<ActiveDesktop> Open(const std::string& stallsAt, std::chrono::milliseconds limit,
                                        std::function<void()> whileWaiting = {}) {
        return OpenBoundedActiveDesktop(
            [=, this] { return std::make_unique<StallingActiveDesktop>(stallsAt, gate, record); }, limit,
            std::move(whileWaiting));
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<ObjectRecord> record = std::make_shared<ObjectRecord>();
};

TEST_F(BoundedActiveDesktop, IsMadeCalledAndDestroyedOnAThreadOfItsOwn) {
    {
        const auto shell = Open("", kGenerousLimit);
        EXPECT_TRUE(shell->SetWallpaper("C:\\w.bmp"));
        EXPECT_TRUE(shell->SetWallpaperOptions(true));
        EXPECT_TRUE(shell->ApplyChanges());
    }
    EXPECT_EQ(record->Calls(), (std::vector<std::string>{"wallpaper:C:\\w.bmp", "options:tile", "apply"}));
    std::lock_guard lock(record->mutex);
    EXPECT_NE(record->madeOn, std::thread::id());
    EXPECT_NE(record->madeOn, std::this_thread::get_id());
    EXPECT_EQ(record->destroyedOn, record->madeOn);
    for (const std::thread::id& thread : record->calledOn) EXPECT_EQ(thread, record->madeOn);
}

// The thread is still inside the stalled call: the later calls never reach
// the object, and letting the object go does not wait for it.
TEST_F(BoundedActiveDesktop, ACallThatRunsOutRaisesAndSoDoesEveryLaterCall) {
    int waitingTurns = 0;
    auto shell = Open("options", kShortLimit, [&] { ++waitingTurns; });
    EXPECT_TRUE(shell->SetWallpaper("C:\\w.bmp"));
    EXPECT_THROW(shell->SetWallpaperOptions(false), ShellRanOut);
    EXPECT_THROW(shell->ApplyChanges(), ShellRanOut);
    shell.reset();
    EXPECT_EQ(record->Calls(), (std::vector<std::string>{"wallpaper:C:\\w.bmp", "options:center"}));
    EXPECT_GT(waitingTurns, 0);
}

TEST_F(BoundedActiveDesktop, WhatTheOpeningOrACallRaisesIsRaisedWithItsMessage) {
    try {
        OpenBoundedActiveDesktop([]() -> std::unique_ptr<ActiveDesktop> { throw Error("Class not registered"); },
                                 kGenerousLimit);
        ADD_FAILURE() << "no error";
    } catch (const ShellRanOut&) {
        ADD_FAILURE() << "taken for a time-out";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Class not registered");
    }
    struct Raising : StallingActiveDesktop {
        using StallingActiveDesktop::StallingActiveDesktop;
        bool ApplyChanges() override { throw std::runtime_error("the shell is gone"); }
    };
    const auto shell = OpenBoundedActiveDesktop(
        [this] { return std::make_unique<Raising>("", gate, record); }, kGenerousLimit);
    EXPECT_TRUE(shell->SetWallpaper("C:\\w.bmp"));
    try {
        shell->ApplyChanges();
        ADD_FAILURE() << "no error";
    } catch (const ShellRanOut&) {
        ADD_FAILURE() << "taken for a time-out";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "the shell is gone");
    }
}

TEST_F(BoundedActiveDesktop, AnOpeningThatRunsOutOrGetsNoThreadRaises) {
    EXPECT_THROW(OpenBoundedActiveDesktop(
                     [gate = gate]() -> std::unique_ptr<ActiveDesktop> {
                         gate->Wait();
                         return nullptr;
                     },
                     kShortLimit),
                 ShellRanOut);
    const FailedThreadStarts refused(1);
    try {
        Open("", kGenerousLimit);
        ADD_FAILURE() << "no error";
    } catch (const ShellRanOut&) {
        ADD_FAILURE() << "taken for a time-out";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("Can't reach the Active Desktop"), std::string::npos);
    }
    EXPECT_TRUE(record->Calls().empty());
}

}  // namespace
}  // namespace orvane
