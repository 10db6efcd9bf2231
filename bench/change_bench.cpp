// orvane-change-bench: one wallpaper change of the program, run natively
// through the main window's own code: the real picture file, the real
// decoders and the wallpaper file written for real, with the registry, the
// desktop and the shell faked. It takes orvane-compose's arguments, sets
// the window's options from them, times the change alone, and moves the
// wallpaper file the change wrote to OUT.bmp.
//
//   orvane-change-bench PICTURE OUT.bmp --screen WxH [orvane-compose's options]
//
// Prints {"change_ms": N}. Exit status 2 on any failure, the change's
// error box included.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/form_main.h"
#include "fakes/fake_platform.h"
#include "platform/error.h"
#include "tools/command_line.h"
#include "tools/compose_options.h"

namespace orvane {
namespace {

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

int Run(const std::vector<std::string>& arguments) {
    const ComposeCommand command = ParseComposeArguments(arguments);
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
    system.screenWidth = command.request.screenWidth;
    system.screenHeight = command.request.screenHeight;
    system.displayBits = command.request.displayBits;
    fakes.files.AddFolder(system.windowsDirectory);

    TFormMain form(fakes.services);
    form.FormCreate();
    ApplyRequest(form, command.request);

    const auto start = std::chrono::steady_clock::now();
    form.SetWallpaper(command.picturePath, true);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;

    const std::filesystem::path written = form.state.wallpaperBmpPath;
    if (!fakes.dialogs.errors.empty()) throw Error(fakes.dialogs.errors.front());
    if (!std::filesystem::exists(written)) throw Error("the change wrote no wallpaper for " + command.picturePath);
    std::filesystem::rename(written, command.outputPath);
    std::filesystem::remove_all(work);
    std::printf("{\"change_ms\": %.1f}\n", elapsed.count());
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
