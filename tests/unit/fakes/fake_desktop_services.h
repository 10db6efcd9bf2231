#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/desktop_services.h"
#include "platform/error.h"

namespace orvane {

// Records the calls in order, colours in decimal and flags as 0 or 1:
// "reload", "activedesktop", "labels:<color>:<repaint>",
// "background:<color>". The background colour is kept; a value naming a
// system colour (top bit set) is read from `systemColors` (0 when absent).
class FakeDesktopServices : public DesktopServices {
public:
    std::vector<std::string> calls;
    bool activeDesktopThrows = false;
    bool activeDesktopSucceeds = true;
    ColorRef backgroundColor = 0x00A56E3A;
    std::map<int, ColorRef> systemColors;

    void ReloadWallpaperSettings() override { calls.push_back("reload"); }

    bool ApplyActiveDesktopChanges() override {
        calls.push_back("activedesktop");
        if (activeDesktopThrows)
            throw Error("Can't reach the Active Desktop: CoCreateInstance failed: Class not registered (0x80040154)");
        return activeDesktopSucceeds;
    }

    void SetIconLabelsTransparent(ColorRef textColor, bool repaint) override {
        calls.push_back("labels:" + std::to_string(textColor) + ":" + (repaint ? "1" : "0"));
    }

    void SetDesktopBackgroundColor(ColorRef color) override {
        calls.push_back("background:" + std::to_string(color));
        if (color & 0x80000000u) {
            const auto found = systemColors.find(int(color & 0xFF));
            backgroundColor = found == systemColors.end() ? 0 : found->second;
        } else {
            backgroundColor = color;
        }
    }

    ColorRef DesktopBackgroundColor() override { return backgroundColor; }
};

}  // namespace orvane
