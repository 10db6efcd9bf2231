#pragma once

#include "system/system_folders.h"

namespace orvane {

class SystemFoldersWin32 : public SystemFolders {
public:
    std::string WindowsDirectory() override;
    std::string SystemDirectory() override;
    std::string ExecutablePath() override;
    std::string LocalAppDataFolder() override;
    std::string PicturesFolder() override;
    FileVersion GetFileVersion(const std::string& path) override;
    bool IsNetworkPath(const std::string& path) override;
    bool DesktopCopyPredates(const std::string& file) override;
};

}  // namespace orvane
