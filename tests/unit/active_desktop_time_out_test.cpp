#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "desktop/bounded_active_desktop.h"
#include "fakes/stalling_active_desktop.h"
#include "support/main_window_fixture.h"

namespace orvane {
namespace {

const char kNotTaken[] = "The active desktop did not take the wallpaper: ";

// An Explorer that stops answering the Active Desktop's ApplyChanges, then
// answers again.
class ActiveDesktopTimeOut : public MainWindowTest {
protected:
    ~ActiveDesktopTimeOut() override { gate->Open(); }

    void ExplorerStalls() {
        desktop.openActiveDesktop = [this] {
            return OpenBoundedActiveDesktop(
                [this] { return std::make_unique<StallingActiveDesktop>("apply", gate, record); }, kShortLimit);
        };
    }

    void ExplorerAnswers() {
        desktop.openActiveDesktop = [this] {
            return OpenBoundedActiveDesktop(
                [this] { return std::make_unique<StallingActiveDesktop>("", gate, record); }, kGenerousLimit);
        };
    }

    std::vector<std::string> TimeOutLines() const {
        std::vector<std::string> lines;
        std::copy_if(log.lines.begin(), log.lines.end(), std::back_inserter(lines),
                     [](const std::string& line) { return line.rfind(kNotTaken, 0) == 0; });
        return lines;
    }

    std::vector<std::string> Refreshes(TFormMain& form) {
        desktop.calls.clear();
        form.RefreshDesktopWallpaper();
        return desktop.calls;
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<ObjectRecord> record = std::make_shared<ObjectRecord>();
};

TEST_F(ActiveDesktopTimeOut, FallsBackToTheSystemCallAndIsLoggedOnceWhileItLasts) {
    TFormMain& form = Start();
    ExplorerStalls();
    const std::vector<std::string> fallBack = {"ad:open", "spi:" + WallpaperFile()};
    EXPECT_EQ(Refreshes(form), fallBack);
    EXPECT_EQ(TimeOutLines(), std::vector<std::string>{std::string(kNotTaken) +
                                                       "The Active Desktop gave no answer within 100 ms"});
    EXPECT_EQ(Refreshes(form), fallBack);
    EXPECT_EQ(TimeOutLines().size(), 1u);

    ExplorerAnswers();
    EXPECT_EQ(Refreshes(form), std::vector<std::string>{"ad:open"});
    EXPECT_EQ(TimeOutLines().size(), 1u);

    ExplorerStalls();
    EXPECT_EQ(Refreshes(form), fallBack);
    EXPECT_EQ(TimeOutLines().size(), 2u);
}

// The timer's changes go on, each shown by the system call, with no box.
TEST_F(ActiveDesktopTimeOut, TimerChangesShowTheirPicturesWithoutABox) {
    WritePicture("a.bmp", 64, 48, MakeColor(10, 20, 30));
    WritePicture("b.bmp", 48, 64, MakeColor(30, 20, 10));
    TFormMain& form = Start();
    ExplorerStalls();
    for (int tick = 0; tick < 3; ++tick) {
        desktop.calls.clear();
        const std::string before = ShownPicture(form);
        form.TimerChangeWallPaper.Tick();
        EXPECT_NE(ShownPicture(form), before) << "tick " << tick;
        EXPECT_NE(std::find(desktop.calls.begin(), desktop.calls.end(), "spi:" + WallpaperFile()),
                  desktop.calls.end())
            << "tick " << tick;
    }
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(TimeOutLines().size(), 1u);
}

}  // namespace
}  // namespace orvane
