#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/form_main.h"
#include "app/settings.h"
#include "desktop/monitor_pictures.h"
#include "hot_keys/hot_key_actions.h"
#include "fakes/fake_platform.h"
#include "fakes/recording_canvas.h"
#include "image/bmp_codec.h"
#include "base/file_io.h"

namespace orvane {

// The key of `action` pressed, as the system reports a registered one: by
// the id the program took for it.
inline void PressHotKeyOf(TFormMain& form, const FakeHotKeys& keys, HotKeyAction action) {
    form.HotKeyPressed(keys.AtomOf(kHotKeyActions[action].atomName));
}

// The main window on fake services. Paths are Windows paths inside a real
// temporary folder ("<temporary>/win\\name" is one file there), so that a
// change reads real pictures and writes a real wallpaper file.
class MainWindowTest : public ::testing::Test, protected FakePlatform {
protected:
    static constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;
    static constexpr const char* kKey = kSettingsKeyPath;
    static constexpr const char* kDesktop = "Control Panel\\desktop";
    static constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

    MainWindowTest() {
        // ctest runs each test in a process of its own, several at a time,
        // where every process may place the fixture at the same address: the
        // process id keeps their folders apart.
        temporary = std::filesystem::temp_directory_path() /
                    ("orvane-main-" + std::to_string(::getpid()) + "-" +
                     std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(temporary);
        windowsDir = (temporary / "win").string();
        system.windowsDirectory = windowsDir;
        system.localAppDataFolder = (temporary / "appdata").string();
        system.picturesFolder = (temporary / "pictures").string();
        system.systemDirectory = windowsDir + "\\system32";
        system.fileVersions[system.executablePath] = {1, 2, 3, 4};
        system.clockTicks = 0;
        files.AddFolder(windowsDir);
    }

    ~MainWindowTest() override {
        window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(temporary, ignored);
    }

    TFormMain& Start() {
        window = std::make_unique<TFormMain>(services);
        window->FormCreate();
        return *window;
    }

    // A 24-bit picture file of one colour, written for real; the path is
    // also listed in the fake file system under `folder`.
    std::string WritePicture(const std::string& name, int width, int height, ColorRef color,
                             const std::string& folder = {}) {
        Bitmap picture(width, height, PixelFormat::Bits24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = picture.Row(y) + 3 * x;
                p[0] = uint8_t(color >> 16);
                p[1] = uint8_t(color >> 8);
                p[2] = uint8_t(color);
            }
        const std::string path = (folder.empty() ? windowsDir : folder) + "\\" + name;
        ReplaceFileContent(path, EncodeBmp(picture));
        files.AddFile(path);
        return path;
    }

    std::string WallpaperFile() const { return system.localAppDataFolder + "\\Orvane\\OrvaneBg.bmp"; }

    // What the user, the desktop and the stored settings see, read the same
    // way by every test.

    void PressHotKey(TFormMain& form, HotKeyAction action) { PressHotKeyOf(form, hotKeys, action); }
    // The picture of the wallpaper shown, "" before the first.
    static std::string ShownPicture(const TFormMain& form) { return form.ShownPicture(); }
    static std::vector<std::string> CollectionPictures(const TFormMain& form) {
        return form.CollectionPictures();
    }
    // The picture folder, as the folder box shows it.
    static std::string ShownFolder(const TFormMain& form) { return form.ComboBoxImageFolder.Text(); }
    // With several monitors, each monitor and its picture as the last change
    // stored them, the primary first; empty with one monitor.
    std::vector<MonitorPicture> MonitorPictures() const {
        const auto stored = registry.Get(kUser, kKey, "MonitorPictures");
        return stored ? DecodeMonitorPictures(stored->text) : std::vector<MonitorPicture>{};
    }
    // The preview as the paint box paints it; none while it paints none.
    static std::optional<Bitmap> PaintedPreview(const TFormMain& form) {
        RecordingCanvas canvas;
        form.PaintBoxMonitor.OnPaint(canvas);
        return canvas.drawn;
    }
    // The key the program asked the system for `action`, held elsewhere or
    // not; none while the action has no key.
    HotKey KeyOf(HotKeyAction action) const {
        const auto found = hotKeys.asked.find(hotKeys.AtomOf(kHotKeyActions[action].atomName));
        return found == hotKeys.asked.end() ? HotKey{} : found->second;
    }
    // The screen width the wallpaper was last made for, as stored.
    int WallpaperScreenWidth() const { return int(registry.GetDword(kUser, kKey, "WallpaperScreenWidth")); }
    // The first line of the tray icon's tip: the picture's name, or the
    // hint shown before there is one.
    static std::string TipFirstLine(const TFormMain& form) {
        const std::string& tip = form.NotifyIcon.Hint();
        return tip.substr(0, tip.find('\n'));
    }
    // A change is running while the tray icon turns.
    static bool ChangeRunning(const TFormMain& form) { return form.NotifyIcon.Animated(); }
    // Every change stores its picture: forgetting the stored one shows
    // whether a change comes after.
    void WatchForAChange() { registry.Remove(kUser, kKey, "ImagePath"); }
    bool AChangeWasMade() const { return registry.Has(kUser, kKey, "ImagePath"); }

    std::filesystem::path temporary;
    std::string windowsDir;
    std::unique_ptr<TFormMain> window;
};

}  // namespace orvane
