#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop_services.h"
#include "base/error.h"

namespace orvane {

// Records the calls in order, colours in decimal and flags as 0 or 1:
// "spi:<path>", "ad:open", "ad:wallpaper:<path>", "ad:options:tile" or
// "ad:options:center", "ad:apply", "mw:open", "mw:ids",
// "mw:wallpaper:<id>:<path>", "mw:position:tile" or "mw:position:center",
// "labels:<color>:<repaint>", "background:<color>", "system-colors". The Active Desktop
// refuses the step named by `activeDesktopFailsAt` ("open" raises, the
// others answer false). The per-monitor wallpaper object opens only when
// `monitorWallpapersAvailable`, knows `monitorWallpaperIds`, and refuses
// the step named by `monitorWallpapersFailAt` ("wallpaper" or
// "position"); what it answers for a monitor's wallpaper is not recorded
// (other programs ask it too). The background colour is kept; a value naming a system
// colour (top bit set) is read from `systemColors` (0 when absent).
class FakeDesktopServices : public DesktopServices {
public:
    std::vector<std::string> calls;
    std::string activeDesktopFailsAt;
    bool deskWallpaperSucceeds = true;
    bool monitorWallpapersAvailable = false;
    std::vector<std::string> monitorWallpaperIds;
    std::string monitorWallpapersFailAt;
    // The file each monitor shows, by id, as accepted (not recorded in
    // `calls` when asked).
    std::map<std::string, std::string> monitorWallpaperFiles;
    // When set, gives the Active Desktop in place of the recording one (the
    // opening is still recorded).
    std::function<std::unique_ptr<ActiveDesktop>()> openActiveDesktop;
    // When set, gives the per-monitor object in place of the recording one
    // (the opening is still recorded).
    std::function<std::unique_ptr<MonitorWallpapers>()> openMonitorWallpapers;
    // Runs inside every call that applies a wallpaper, as the system's own
    // messages would let other work in.
    std::function<void()> whileApplying;
    ColorRef backgroundColor = 0x00A56E3A;
    std::map<int, ColorRef> systemColors;

    bool SetDeskWallpaper(const std::string& path) override {
        calls.push_back("spi:" + path);
        if (whileApplying) whileApplying();
        return deskWallpaperSucceeds;
    }

    std::unique_ptr<ActiveDesktop> OpenActiveDesktop() override {
        calls.push_back("ad:open");
        if (whileApplying) whileApplying();
        if (activeDesktopFailsAt == "open")
            throw Error("Can't reach the Active Desktop: CoCreateInstance failed: Class not registered (0x80040154)");
        if (openActiveDesktop) return openActiveDesktop();
        return std::make_unique<Recorder>(*this);
    }

    std::unique_ptr<MonitorWallpapers> OpenMonitorWallpapers() override {
        calls.push_back("mw:open");
        if (openMonitorWallpapers) return openMonitorWallpapers();
        if (!monitorWallpapersAvailable) return nullptr;
        return std::make_unique<MonitorWallpapersRecorder>(*this);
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

    void RestoreSystemIconColors() override { calls.push_back("system-colors"); }

private:
    class Recorder : public ActiveDesktop {
    public:
        explicit Recorder(FakeDesktopServices& owner) : owner_(owner) {}
        bool SetWallpaper(const std::string& path) override { return Step("wallpaper", "ad:wallpaper:" + path); }
        bool SetWallpaperOptions(bool tiled) override {
            return Step("options", tiled ? "ad:options:tile" : "ad:options:center");
        }
        bool ApplyChanges() override { return Step("apply", "ad:apply"); }

    private:
        bool Step(const std::string& step, const std::string& call) {
            owner_.calls.push_back(call);
            return owner_.activeDesktopFailsAt != step;
        }
        FakeDesktopServices& owner_;
    };

    class MonitorWallpapersRecorder : public MonitorWallpapers {
    public:
        explicit MonitorWallpapersRecorder(FakeDesktopServices& owner) : owner_(owner) {}
        std::vector<std::string> MonitorIds() override {
            owner_.calls.push_back("mw:ids");
            return owner_.monitorWallpaperIds;
        }
        bool SetWallpaper(const std::string& monitorId, const std::string& path) override {
            const bool accepted = Step("wallpaper", "mw:wallpaper:" + monitorId + ":" + path);
            if (accepted) owner_.monitorWallpaperFiles[monitorId] = path;
            if (owner_.whileApplying) owner_.whileApplying();
            return accepted;
        }
        std::string Wallpaper(const std::string& monitorId) override {
            const auto found = owner_.monitorWallpaperFiles.find(monitorId);
            return found == owner_.monitorWallpaperFiles.end() ? std::string() : found->second;
        }
        bool SetPosition(bool tiled) override {
            return Step("position", tiled ? "mw:position:tile" : "mw:position:center");
        }

    private:
        bool Step(const std::string& step, const std::string& call) {
            owner_.calls.push_back(call);
            return owner_.monitorWallpapersFailAt != step;
        }
        FakeDesktopServices& owner_;
    };
};

}  // namespace orvane
