#pragma once

#include "base/program_log.h"
#include "desktop/desktop_services.h"
#include "win32/desktop/desk_wallpaper.h"

namespace orvane {

// The shell's desktop. The system's wallpaper call, the Active Desktop and
// the per-monitor object each run on a thread of their own.
class DesktopServicesWin32 : public DesktopServices {
public:
    explicit DesktopServicesWin32(ProgramLog& log) : log_(log), deskWallpaper_(log) {}
    bool SetDeskWallpaper(const std::string& path) override;
    std::unique_ptr<ActiveDesktop> OpenActiveDesktop() override;
    std::unique_ptr<MonitorWallpapers> OpenMonitorWallpapers() override;
    void SetIconLabelsTransparent(ColorRef textColor, bool repaint) override;
    void SetDesktopBackgroundColor(ColorRef color) override;
    ColorRef DesktopBackgroundColor() override;
    void RestoreSystemIconColors() override;

private:
    ProgramLog& log_;
    DeskWallpaperCall deskWallpaper_;
};

}  // namespace orvane
