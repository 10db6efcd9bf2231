// orvane-change-bench: one wallpaper change of the program, run natively
// through the main window's own code: the real picture file, the real
// decoders and the wallpaper file written for real, with the registry, the
// desktop and the shell faked. It takes orvane-compose's arguments, sets
// the window's options from them, times the change alone, and moves the
// wallpaper file the change wrote to OUT.bmp.
//
//   orvane-change-bench PICTURE OUT.bmp --screen WxH [orvane-compose's options]
//   orvane-change-bench PICTURE... OUT.bmp --monitors WxH+X+Y[,...] [--per-monitor-files] [the same options]
//
// With --monitors the faked system has those monitors (the first one the
// primary) and the change gives each its picture: one picture for all of
// them, or one each. The desktop then takes one file spanning them, which
// is OUT.bmp; with --per-monitor-files it offers the per-monitor wallpaper
// object, takes one file for each monitor, and OUT.bmp is the first
// monitor's.
//
// The change runs as in the program: its work aside (the composition) on
// the bench's thread between the window's own steps (taking the request,
// showing the result), each step timed alone.
//
// Prints {"change_ms": N, "cpu_ms": C, "window_longest_ms": L,
// "window_ms": W}: the change's wall time, the processor time the process
// spent on it, every thread's, user and system (getrusage), the longest
// of the window's steps and the window's steps summed. Exit status 2 on
// any failure, the change's error box included.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/form_main.h"
#include "desktop/monitor_pictures.h"
#include "fakes/fake_platform.h"
#include "base/error.h"
#include "tools/command_line.h"
#include "tools/compose_options.h"

namespace orvane {
namespace {

constexpr const char* kPerMonitorFilesFlag = "--per-monitor-files";

void SetOption(CheckBox& box, bool checked) {
    if (box.Checked() != checked) box.UserClick();
}

// The window's options as the request asks; the mode is chosen by the
// change (Auto) or given.
void ApplyRequest(TFormMain& form, const CompositionRequest& request) {
    SetOption(form.CheckBoxShrinkToScreen, request.size.shrinkToScreen);
    SetOption(form.CheckBoxEnlargeToScreen, request.size.enlargeToScreen);
    SetOption(form.CheckBoxNoBorders, request.size.noBorders);
    SetOption(form.CheckBoxHQStretch, request.highQuality);
    SetOption(form.CheckBoxAuto, request.autoMode);
    (request.mode == DisplayMode::Tiled ? form.RadioButtonTiled : form.RadioButtonCentered).UserClick();
}

// Takes the flag out of the arguments, which orvane-compose's parser would
// otherwise refuse; true when it was there.
bool TakeFlag(std::vector<std::string>& arguments, const std::string& flag) {
    const auto found = std::remove(arguments.begin(), arguments.end(), flag);
    const bool given = found != arguments.end();
    arguments.erase(found, arguments.end());
    return given;
}

// The monitors as the system would list them, the primary first.
std::vector<Monitor> MonitorsOf(const std::vector<Monitor>& areas) {
    std::vector<Monitor> monitors;
    for (size_t i = 0; i < areas.size(); ++i) {
        const Monitor& area = areas[i];
        monitors.push_back({"\\\\?\\DISPLAY#MON000" + std::to_string(i), "\\\\.\\DISPLAY" + std::to_string(i + 1),
                            area.x, area.y, area.width, area.height, i == 0});
    }
    return monitors;
}

void SetScreen(FakePlatform& fakes, const ComposeCommand& command, bool perMonitorFiles) {
    FakeSystemInfo& system = fakes.system;
    if (command.monitors.empty()) {
        system.screenWidth = command.request.screenWidth;
        system.screenHeight = command.request.screenHeight;
        return;
    }
    system.monitors = MonitorsOf(command.monitors);
    system.screenWidth = system.monitors.front().width;
    system.screenHeight = system.monitors.front().height;
    if (!perMonitorFiles) return;
    fakes.desktop.monitorWallpapersAvailable = true;
    for (const Monitor& monitor : system.monitors) fakes.desktop.monitorWallpaperIds.push_back(monitor.id);
}

// The processor time of the whole process so far, all its threads', in ms.
double ProcessCpuMs() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) throw Error("getrusage failed");
    const auto ms = [](const timeval& time) { return double(time.tv_sec) * 1000 + double(time.tv_usec) / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The steps the window's thread runs in a change, each timed alone.
struct WindowSteps {
    double longestMs = 0;
    double totalMs = 0;

    void Run(const std::function<void()>& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        longestMs = std::max(longestMs, took.count());
        totalMs += took.count();
    }
};

// Starts the change in a step of the window's, then runs each work aside
// as a thread of its own would, and each task it posts back as one step
// of the window's; true when the change showed its picture.
bool RunChange(const std::function<void(TFormMain::ChangeDone)>& start, FakeWorkThreads& threads,
               WindowSteps& steps) {
    threads.held = true;
    bool shown = false;
    steps.Run([&] { start([&shown](bool changed) { shown = changed; }); });
    do {
        while (!threads.posted.empty()) {
            const std::function<void()> task = std::move(threads.posted.front());
            threads.posted.pop_front();
            steps.Run(task);
        }
    } while (threads.RunOneAside() || !threads.posted.empty());
    return shown;
}

// One picture for every monitor, or the command's one each.
std::vector<std::string> PicturesFor(const ComposeCommand& command, size_t monitorCount) {
    if (command.picturePaths.size() == 1) return std::vector<std::string>(monitorCount, command.picturePath);
    return command.picturePaths;
}

// The file that stands for the change: the wallpaper file, or the first
// monitor's own file when the desktop offered the per-monitor object.
std::string WrittenFile(const TFormMain& form, const FakeDesktopServices& desktop) {
    if (!desktop.monitorWallpapersAvailable) return form.state.wallpaperBmpPath;
    if (!form.desktopWallpaper.MonitorFilesShown()) throw Error("the change gave the desktop a span, not the monitors' own files");
    return MonitorFileOf(form.state.monitorPictures, 0, form.state.wallpaperBmpPath);
}

int Run(std::vector<std::string> arguments) {
    const bool perMonitorFiles = TakeFlag(arguments, kPerMonitorFilesFlag);
    const ComposeCommand command = ParseComposeArguments(arguments);
    if (perMonitorFiles && command.monitors.empty())
        throw Error(std::string(kPerMonitorFilesFlag) + " needs --monitors");
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("orvane-change-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);

    FakePlatform fakes;
    FakeSystemInfo& system = fakes.system;
    system.windowsDirectory = (work / "win").string();
    system.systemDirectory = system.windowsDirectory + "\\system32";
    system.localAppDataFolder = (work / "appdata").string();
    system.picturesFolder.clear();
    system.fileVersions[system.executablePath] = {1, 0, 0, 0};
    SetScreen(fakes, command, perMonitorFiles);
    system.displayBits = command.request.displayBits;
    fakes.files.AddFolder(system.windowsDirectory);

    TFormMain form(fakes.services);
    form.FormCreate();
    ApplyRequest(form, command.request);

    const std::vector<Monitor> monitors = system.Monitors();
    const std::vector<std::string> pictures = PicturesFor(command, monitors.size());
    const double cpuAtStart = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    WindowSteps steps;
    const bool changed = RunChange(
        [&](TFormMain::ChangeDone done) {
            if (command.monitors.empty())
                form.SetWallpaper(command.picturePath, true, std::move(done));
            else
                form.SetMonitorWallpapers(monitors, pictures, true, std::move(done));
        },
        fakes.threads, steps);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    const double cpu = ProcessCpuMs() - cpuAtStart;

    if (!fakes.dialogs.errors.empty()) throw Error(fakes.dialogs.errors.front());
    const std::string noWallpaper = "the change wrote no wallpaper for " + command.picturePath;
    if (!changed) throw Error(noWallpaper);
    const std::filesystem::path written = WrittenFile(form, fakes.desktop);
    if (!std::filesystem::exists(written)) throw Error(noWallpaper);
    std::filesystem::rename(written, command.outputPath);
    std::filesystem::remove_all(work);
    std::printf("{\"change_ms\": %.1f, \"cpu_ms\": %.1f, \"window_longest_ms\": %.3f, \"window_ms\": %.3f}\n",
                elapsed.count(), cpu, steps.longestMs, steps.totalMs);
    return 0;
}

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
    try {
        return orvane::Run(orvane::CommandLineArguments(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvane-change-bench: %s\n", error.what());
        return 2;
    }
}
