#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform_services.h"
#include "desktop/monitor.h"

namespace orvane {

// The desktop's wallpaper as the program sees and sets it: the only reader
// and writer of its values under "Control Panel\desktop" ("WallPaper",
// "WallpaperStyle", "TileWallPaper"), the one that tells the desktop to show
// a file (the system call, the Active Desktop, the per-monitor object), and
// the answer to whether the desktop shows the program's own wallpaper.
class DesktopWallpaper {
public:
    // `wallpaperBmpPath`: the program's wallpaper file, beside which the
    // monitors' files are; read at each call, as start-up sets it.
    DesktopWallpaper(PlatformServices& platform, const std::string& wallpaperBmpPath);

    // "WallPaper": the file the desktop shows; "" for none or no value.
    std::string Value();
    // "WallPaper" is there and names no file: the user chose none.
    bool ShowsNoWallpaper();
    // "TileWallPaper" says tiled.
    bool Tiled();

    // The program's file and its layout go into the values together, so
    // that the next session shows it even when this one is not refreshed.
    void Register(bool tiled);
    // The program's file spanning every monitor.
    void RegisterSpan();
    void WriteLayout(bool tiled);
    // No wallpaper, in the values and on the desktop.
    void ShowNone();

    // The program's file on the desktop now, through the Active Desktop
    // where the shell has one that takes it, else the system call. False
    // when the system call refused it too.
    bool Refresh(bool tiled);
    // The system call with this file ("" for none); false when refused.
    bool ShowFile(const std::string& path);
    // The file "WallPaper" names, laid out anew.
    void ShowValue();

    // The per-monitor object, only when it knows every monitor by the id we
    // know it by (letter case aside); `ids` then holds each monitor's id as
    // the object spells it, in the monitors' order.
    std::unique_ptr<MonitorWallpapers> OpenFor(const std::vector<Monitor>& monitors, std::vector<std::string>& ids);
    // The layout of the option, then each monitor its file of `files`.
    bool ShowMonitorFiles(MonitorWallpapers& wallpapers, const std::vector<std::string>& ids,
                          const std::vector<std::string>& files, bool tiled);
    // The monitors' own files are shown through the object now / the span
    // file or one picture is.
    void MonitorFilesNowShown();
    void MonitorFilesNoLongerShown();
    // The monitors show our files now, as the object says: "WallPaper" as
    // it is stands for that answer.
    void RememberValueOfOurMonitorFiles();
    // Someone changed the wallpaper: the object is asked again.
    void ForgetMonitorFilesAnswer();
    bool MonitorFilesShown() const { return monitorFilesShown_; }

    // The program's file or, with `monitorFiles` monitors of its making,
    // one of theirs (either turn, or the old single name).
    bool IsOurFile(const std::string& path, size_t monitorFiles);
    // "None" in the tray menu, or another wallpaper chosen in the system's
    // settings, is not ours.
    bool ShowsOurWallpaper(size_t monitorFiles);

private:
    bool ApplyThroughActiveDesktop(bool tiled);
    bool ShowsOurMonitorFiles(const std::string& value, size_t monitorFiles);

    PlatformServices& platform_;
    const std::string& wallpaperBmpPath_;
    // The monitors' own files were shown through the per-monitor object;
    // false for the span file.
    bool monitorFilesShown_ = false;
    // The Active Desktop's last call ran out, and that was written to the
    // log; cleared once it answers in time again.
    bool activeDesktopRanOut_ = false;
    // "WallPaper" ("" for none) as it was while the per-monitor object said
    // the monitors show our files: it stands for that answer while it
    // stays, the object being a call into Explorer.
    std::optional<std::string> valueOfOurMonitorFiles_;
};

}  // namespace orvane
