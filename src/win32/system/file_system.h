#pragma once

#include "system/file_system.h"

namespace orvane {

// Folders and files of the local and network drives. Paths too long for the
// classic calls are given the extended-length prefix. Every call stands
// alone, with handles of its own and no state kept between calls: the
// service may be used from any thread, several at once.
class FileSystemWin32 : public FileSystem {
public:
    bool ListFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& visit) override;
    bool DirectoryExists(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    void CreateFolder(const std::string& path) override;
    std::optional<std::string> FolderIdentity(const std::string& folder) override;
    std::optional<uint64_t> FileSize(const std::string& path) override;
};

}  // namespace orvane
