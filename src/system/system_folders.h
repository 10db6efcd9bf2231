#pragma once

#include <string>

namespace orvane {

struct FileVersion {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};

// The system's folders and the program's, and what the system tells of a
// file's place.
class SystemFolders {
public:
    virtual ~SystemFolders() = default;
    virtual std::string WindowsDirectory() = 0;
    virtual std::string SystemDirectory() = 0;
    virtual std::string ExecutablePath() = 0;
    // The user's own folders (the known folders LocalAppData and Pictures),
    // or "" when the system cannot give them.
    virtual std::string LocalAppDataFolder() = 0;
    virtual std::string PicturesFolder() = 0;
    // The fixed file version of a file; a file without version information
    // raises Error "Can't get file version information for " + path.
    virtual FileVersion GetFileVersion(const std::string& path) = 0;
    // The path is on a network share or a mapped network drive, where a
    // read may wait on the network.
    virtual bool IsNetworkPath(const std::string& path) = 0;
    // The time the desktop last made its own copy of the wallpaper is
    // before the file's last write: the desktop may still show an older
    // picture under the file's name. True when either cannot be told.
    virtual bool DesktopCopyPredates(const std::string& file) = 0;
};

}  // namespace orvane
