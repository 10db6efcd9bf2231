#pragma once

#include "system/system_info.h"

namespace orvane {

class SystemInfoWin32 : public SystemInfo {
public:
    std::string WindowsDirectory() override;
    std::string SystemDirectory() override;
    std::string ExecutablePath() override;
    std::string LocalAppDataFolder() override;
    std::string PicturesFolder() override;
    FileVersion GetFileVersion(const std::string& path) override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    int DisplayBits() override;
    std::vector<Monitor> Monitors() override;
    uint16_t UserDefaultLanguage() override;
    int CompareTextIgnoringCase(const std::string& a, const std::string& b) override;
    std::pair<int, int> TrayMenuCellSize() override;
    uint64_t ClockTicks() override;
    uint64_t Milliseconds() override;
    bool FullScreenWorkRunning() override;
    bool IsNetworkPath(const std::string& path) override;
    bool DesktopCopyPredates(const std::string& file) override;
};

}  // namespace orvane
