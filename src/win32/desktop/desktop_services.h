#pragma once

#include "base/program_log.h"
#include "desktop/desktop_services.h"

namespace orvane {

// The shell's desktop. The Active Desktop and the per-monitor object each
// bring a thread of their own, with its COM.
class DesktopServicesWin32 : public DesktopServices {
public:
    explicit DesktopServicesWin32(ProgramLog& log) : log_(log) {}
    bool SetDeskWallpaper(const std::string& path) override;
    std::unique_ptr<ActiveDesktop> OpenActiveDesktop() override;
    std::unique_ptr<MonitorWallpapers> OpenMonitorWallpapers() override;
    void SetIconLabelsTransparent(ColorRef textColor, bool repaint) override;
    void SetDesktopBackgroundColor(ColorRef color) override;
    ColorRef DesktopBackgroundColor() override;
    void RestoreSystemIconColors() override;

private:
    ProgramLog& log_;
};

}  // namespace orvane
