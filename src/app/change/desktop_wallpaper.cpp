#include "app/change/desktop_wallpaper.h"

#include <algorithm>

#include "desktop/monitor_pictures.h"
#include "desktop/wallpaper_values.h"
#include "base/error.h"

namespace orvane {

DesktopWallpaper::DesktopWallpaper(PlatformServices& platform, const std::string& wallpaperBmpPath)
    : platform_(platform), wallpaperBmpPath_(wallpaperBmpPath) {}

std::string DesktopWallpaper::Value() {
    const auto desktop = platform_.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, false);
    if (!desktop || !desktop->ValueExists("WallPaper")) return {};
    return desktop->ReadString("WallPaper");
}

bool DesktopWallpaper::ShowsNoWallpaper() {
    const auto desktop = platform_.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, false);
    return desktop && desktop->ValueExists("WallPaper") && desktop->ReadString("WallPaper").empty();
}

bool DesktopWallpaper::Tiled() {
    const auto desktop = platform_.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, false);
    return desktop && desktop->ValueExists("TileWallPaper") && desktop->ReadString("TileWallPaper") != "0";
}

void DesktopWallpaper::Register(bool tiled) {
    const auto desktop = platform_.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, true);
    desktop->WriteString("WallPaper", wallpaperBmpPath_);
    WriteWallpaperLayout(*desktop, tiled);
}

void DesktopWallpaper::RegisterSpan() {
    const auto desktop = platform_.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, true);
    desktop->WriteString("WallPaper", wallpaperBmpPath_);
    WriteSpanLayout(*desktop);
}

void DesktopWallpaper::WriteLayout(bool tiled) {
    WriteWallpaperLayout(*platform_.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, true), tiled);
}

void DesktopWallpaper::ShowNone() {
    platform_.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, true)->WriteString("WallPaper", "");
    platform_.desktop.SetDeskWallpaper("");
}

// The Active Desktop is given the file and its layout itself before it
// applies its changes: ApplyChanges saves its own idea of the wallpaper,
// which would otherwise bring an older picture back. Some shells implement
// it only in part (ApplyChanges fails and refreshes nothing), so any refused
// step falls back to the system parameter call, which every shell honours.
bool DesktopWallpaper::Refresh(bool tiled) {
    return ApplyThroughActiveDesktop(tiled) || platform_.desktop.SetDeskWallpaper(wallpaperBmpPath_);
}

bool DesktopWallpaper::ShowFile(const std::string& path) { return platform_.desktop.SetDeskWallpaper(path); }

// The system call is given the file by name: without one, Windows 8 and
// later show their default wallpaper instead of the one in "WallPaper".
// A refusal here changes nothing the program made: it is only written down.
void DesktopWallpaper::ShowValue() {
    const std::string value = Value();
    if (!platform_.desktop.SetDeskWallpaper(value))
        platform_.log.Write("The system refused to show the wallpaper again: \"" + value + "\"");
}

// A stalled shell is said once, not at every change while it stays so: the
// system call shows the wallpaper all the same.
bool DesktopWallpaper::ApplyThroughActiveDesktop(bool tiled) {
    try {
        const std::unique_ptr<ActiveDesktop> shell = platform_.desktop.OpenActiveDesktop();
        const bool applied =
            shell->SetWallpaper(wallpaperBmpPath_) && shell->SetWallpaperOptions(tiled) && shell->ApplyChanges();
        activeDesktopRanOut_ = false;
        return applied;
    } catch (const ShellRanOut& error) {
        if (!activeDesktopRanOut_)
            platform_.log.Write("The active desktop did not take the wallpaper: " + std::string(error.what()));
        activeDesktopRanOut_ = true;
        return false;
    } catch (const Error& error) {
        platform_.log.Write("The active desktop did not take the wallpaper: " + std::string(error.what()));
        return false;
    }
}

std::unique_ptr<MonitorWallpapers> DesktopWallpaper::OpenFor(const std::vector<Monitor>& monitors,
                                                             std::vector<std::string>& ids) {
    ids.clear();
    std::unique_ptr<MonitorWallpapers> wallpapers = platform_.desktop.OpenMonitorWallpapers();
    if (!wallpapers) return nullptr;
    const std::vector<std::string> known = wallpapers->MonitorIds();
    for (const Monitor& monitor : monitors) {
        const auto found = std::find_if(known.begin(), known.end(), [&](const std::string& id) {
            return platform_.locale.CompareTextIgnoringCase(id, monitor.id) == 0;
        });
        if (found == known.end()) return nullptr;
        ids.push_back(*found);
    }
    return wallpapers;
}

// Each file is exactly its monitor's size, so either position shows it
// unscaled; the one of the window's option is kept for the desktop's
// values. The position goes first: after a span "WallpaperStyle" still
// says span, and each picture would be drawn with it until the position
// came.
bool DesktopWallpaper::ShowMonitorFiles(MonitorWallpapers& wallpapers, const std::vector<std::string>& ids,
                                        const std::vector<std::string>& files, bool tiled) {
    if (!wallpapers.SetPosition(tiled)) return false;
    for (size_t i = 0; i < ids.size(); ++i)
        if (!wallpapers.SetWallpaper(ids[i], files[i])) return false;
    return true;
}

void DesktopWallpaper::MonitorFilesNowShown() {
    monitorFilesShown_ = true;
    RememberValueOfOurMonitorFiles();
}

void DesktopWallpaper::RememberValueOfOurMonitorFiles() { valueOfOurMonitorFiles_ = Value(); }

void DesktopWallpaper::MonitorFilesNoLongerShown() {
    monitorFilesShown_ = false;
    valueOfOurMonitorFiles_.reset();
}

void DesktopWallpaper::ForgetMonitorFilesAnswer() { valueOfOurMonitorFiles_.reset(); }

bool DesktopWallpaper::IsOurFile(const std::string& path, size_t monitorFiles) {
    if (platform_.locale.CompareTextIgnoringCase(path, wallpaperBmpPath_) == 0) return true;
    for (size_t i = 0; i < monitorFiles; ++i)
        for (const std::string& file : {MonitorWallpaperPath(wallpaperBmpPath_, i, MonitorFileTurn::First),
                                        MonitorWallpaperPath(wallpaperBmpPath_, i, MonitorFileTurn::Second),
                                        OldMonitorWallpaperPath(wallpaperBmpPath_, i)})
            if (platform_.locale.CompareTextIgnoringCase(path, file) == 0) return true;
    return false;
}

bool DesktopWallpaper::ShowsOurWallpaper(size_t monitorFiles) {
    const std::string value = Value();
    if (!value.empty() && IsOurFile(value, monitorFiles)) return true;
    return ShowsOurMonitorFiles(value, monitorFiles);
}

// Monitor by monitor, "WallPaper" names the desktop's own transcoded copy:
// only the per-monitor object tells which file a monitor shows. It is
// asked again only once that value has changed since its last "ours", the
// once-a-second label timer calling here.
bool DesktopWallpaper::ShowsOurMonitorFiles(const std::string& value, size_t monitorFiles) {
    if (monitorFiles == 0) return false;
    if (valueOfOurMonitorFiles_ == value) return true;
    valueOfOurMonitorFiles_.reset();
    const std::unique_ptr<MonitorWallpapers> wallpapers = platform_.desktop.OpenMonitorWallpapers();
    if (!wallpapers) return false;
    for (const std::string& id : wallpapers->MonitorIds())
        if (IsOurFile(wallpapers->Wallpaper(id), monitorFiles)) {
            valueOfOurMonitorFiles_ = value;
            return true;
        }
    return false;
}

}  // namespace orvane
