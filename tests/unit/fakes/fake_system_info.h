#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "base/error.h"
#include "desktop/monitor_list.h"
#include "system/clock.h"
#include "system/display_facts.h"
#include "system/system_folders.h"
#include "system/user_locale.h"

namespace orvane {

// System facts set by the test, one object for every subject so that a
// test sets them in one place. Files have a version only when given one.
class FakeSystemInfo : public SystemFolders,
                       public DisplayFacts,
                       public MonitorList,
                       public UserLocale,
                       public Clock {
public:
    std::string windowsDirectory = "C:\\Windows";
    std::string systemDirectory = "C:\\Windows\\system32";
    std::string executablePath = "C:\\Program Files\\Orvane\\Orvane.exe";
    std::string localAppDataFolder = "C:\\Users\\Ann\\AppData\\Local";
    std::string picturesFolder = "C:\\Users\\Ann\\Pictures";
    std::map<std::string, FileVersion> fileVersions;  // by path, as given
    int screenWidth = 1024;
    int screenHeight = 768;
    int displayBits = 32;
    // Left empty, one primary monitor of the screen's size at (0,0), so that
    // a test that changes only the screen size still has a consistent pair.
    std::vector<Monitor> monitors;
    uint16_t userDefaultLanguage = 0x0409;
    // The local time of day, in minutes from midnight, that ShortTimeAfter
    // counts from.
    int minutesOfDay = 14 * 60 + 20;
    std::pair<int, int> trayMenuCellSize{195, 18};
    uint64_t clockTicks = 123456789;
    // Advanced by `millisecondsPerCall` at every reading.
    uint64_t milliseconds = 1000;
    uint64_t millisecondsPerCall = 0;
    bool fullScreenWorkRunning = false;
    bool remoteSession = false;
    std::vector<std::string> networkPrefixes{"\\\\"};
    bool desktopCopyPredates = true;

    // Two monitors of the same size side by side, the primary on the left.
    void UseTwoMonitorsSideBySide(int width, int height) {
        const Monitor primary{.id = "\\\\.\\DISPLAY1",
                              .deviceName = "\\\\.\\DISPLAY1",
                              .width = width,
                              .height = height,
                              .primary = true};
        monitors = {primary, Monitor{.id = "\\\\.\\DISPLAY2",
                                     .deviceName = "\\\\.\\DISPLAY2",
                                     .x = width,
                                     .width = width,
                                     .height = height}};
    }

    std::string WindowsDirectory() override { return windowsDirectory; }
    std::string SystemDirectory() override { return systemDirectory; }
    std::string ExecutablePath() override { return executablePath; }
    std::string LocalAppDataFolder() override { return localAppDataFolder; }
    std::string PicturesFolder() override { return picturesFolder; }

    FileVersion GetFileVersion(const std::string& path) override {
        const auto found = fileVersions.find(path);
        if (found == fileVersions.end()) throw Error("Can't get file version information for " + path);
        return found->second;
    }

    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }
    int DisplayBits() override { return displayBits; }

    std::vector<Monitor> Monitors() override {
        if (!monitors.empty()) return monitors;
        return {Monitor{.id = "\\\\.\\DISPLAY1",
                        .deviceName = "\\\\.\\DISPLAY1",
                        .x = 0,
                        .y = 0,
                        .width = screenWidth,
                        .height = screenHeight,
                        .primary = true}};
    }

    uint16_t UserDefaultLanguage() override { return userDefaultLanguage; }

    // Byte-wise after folding ASCII letters: close enough to the locale's
    // order for names made of ASCII.
    int CompareTextIgnoringCase(const std::string& a, const std::string& b) override {
        const auto folded = [](unsigned char c) { return std::tolower(c); };
        const size_t common = std::min(a.size(), b.size());
        for (size_t i = 0; i < common; ++i) {
            const int difference = folded(static_cast<unsigned char>(a[i])) - folded(static_cast<unsigned char>(b[i]));
            if (difference != 0) return difference < 0 ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }

    // "HH:MM", 24-hour.
    std::string ShortTimeAfter(uint64_t milliseconds) override {
        const int minutes = int((uint64_t(minutesOfDay) + milliseconds / 60000) % (24 * 60));
        const auto twoDigits = [](int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); };
        return twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60);
    }

    std::pair<int, int> TrayMenuCellSize() override { return trayMenuCellSize; }
    uint64_t ClockTicks() override { return clockTicks; }
    uint64_t Milliseconds() override { return milliseconds += millisecondsPerCall; }
    bool FullScreenWorkRunning() override { return fullScreenWorkRunning; }
    bool RemoteSession() override { return remoteSession; }
    bool IsNetworkPath(const std::string& path) override {
        for (const std::string& prefix : networkPrefixes)
            if (path.rfind(prefix, 0) == 0) return true;
        return false;
    }
    bool DesktopCopyPredates(const std::string&) override { return desktopCopyPredates; }
};

}  // namespace orvane
