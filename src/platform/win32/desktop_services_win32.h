#pragma once

#include "platform/desktop_services.h"

namespace orvane {

// The shell's desktop. ApplyActiveDesktopChanges needs COM initialised on
// the calling thread.
class DesktopServicesWin32 : public DesktopServices {
public:
    void ReloadWallpaperSettings() override;
    bool ApplyActiveDesktopChanges() override;
    void SetIconLabelsTransparent(ColorRef textColor, bool repaint) override;
    void SetDesktopBackgroundColor(ColorRef color) override;
    ColorRef DesktopBackgroundColor() override;
};

}  // namespace orvane
