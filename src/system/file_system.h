#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace orvane {

struct FolderEntry {
    std::string name;
    bool directory = false;
    bool hidden = false;
    // A cloud placeholder (OneDrive "online only"): its content is not on
    // this computer, and reading it downloads it.
    bool onlineOnly = false;
    // As the directory entry gives them, with no call of its own: the size
    // in bytes and the last write, in 100 ns units since 1601 (UTC).
    uint64_t size = 0;
    uint64_t writeTime = 0;
};

// The folder scan runs on a thread of its own: ListFolder and
// FolderIdentity may be called from any thread, several at once.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Visits every entry of the folder ("." and ".." included where the
    // system reports them) in the order the system gives; false when the
    // folder cannot be listed.
    virtual bool ListFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& visit) = 0;
    virtual bool DirectoryExists(const std::string& path) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // Creates the folder and any missing folder above it; raises Error when
    // it cannot. An existing folder is left as it is.
    virtual void CreateFolder(const std::string& path) = 0;
    // What makes a folder the same folder whatever the path that leads to
    // it (volume and file index), or nothing when it cannot be told.
    virtual std::optional<std::string> FolderIdentity(const std::string& folder) = 0;
    // The size of the file in bytes, or nothing when it cannot be told.
    virtual std::optional<uint64_t> FileSize(const std::string& path) = 0;
};

}  // namespace orvane
