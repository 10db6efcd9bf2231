#pragma once

#include <map>
#include <string>
#include <vector>

#include "system/file_system.h"

namespace orvane {

// A tree of folders and files built by the test. Paths use backslashes
// (slashes are taken as such) and compare ignoring case, as on Windows; a
// trailing backslash is ignored. Adding an entry adds its missing parent
// folders. A link is listed as a folder and leads to another folder, so a
// tree can loop back to one of its ancestors; the identity of a folder is
// the path of the folder it really is.
class FakeFileSystem : public FileSystem {
public:
    void AddFolder(const std::string& path, bool hidden = false);
    void AddFile(const std::string& path, bool hidden = false);
    // A cloud placeholder: listed with onlineOnly set.
    void AddOnlineOnlyFile(const std::string& path);
    // The placeholder was downloaded (true: freed again).
    void SetOnlineOnly(const std::string& path, bool onlineOnly);
    // The size and last write the folder's listing gives for the file.
    void SetListedFacts(const std::string& path, uint64_t size, uint64_t writeTime);
    void AddLink(const std::string& path, const std::string& targetFolder);
    // Two folders of their own that the system tells to be one (a share
    // reached under two names): `path` takes the identity of `sameAs`.
    void MakeSameFolder(const std::string& path, const std::string& sameAs);
    // Listing the folder fails, though it exists.
    void MakeUnlistable(const std::string& path);

    // Lists ".", ".." and then the entries in the order they were added.
    bool ListFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& visit) override;
    bool DirectoryExists(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    // Adds the folder, as AddFolder does; a path under a file, or one made
    // read-only by the test, raises Error.
    void CreateFolder(const std::string& path) override;
    void RefuseFolderCreation(bool refuse = true) { refuseCreation_ = refuse; }
    std::optional<std::string> FolderIdentity(const std::string& folder) override;
    // As set by SetFileSize, else the size of the real file of that name.
    std::optional<uint64_t> FileSize(const std::string& path) override;
    void SetFileSize(const std::string& path, uint64_t size) { fileSizes_[path] = size; }
    // The file is gone from its folder (the real file stays where it is).
    void Delete(const std::string& path);

    // The folders listed so far, as they were asked for.
    const std::vector<std::string>& ListedFolders() const { return listed_; }

private:
    enum class Kind { Folder, File, Link };
    struct Node {
        Kind kind = Kind::Folder;
        std::string name;
        bool hidden = false;
        bool onlineOnly = false;
        bool unlistable = false;
        uint64_t size = 0;
        uint64_t writeTime = 0;
        std::string target;                 // Link: the key of the target
        std::vector<std::string> children;  // Folder: keys, in order added
    };

    // The node reached by a path through links, and its key; null when the
    // path leads nowhere.
    const Node* Resolve(const std::string& path, std::string* key = nullptr) const;
    Node& Ensure(const std::string& path, Kind kind, bool hidden);
    Node* ResolvedFolder(const std::string& path);

    std::map<std::string, Node> nodes_;
    std::map<std::string, std::string> sameFolders_;  // key -> the key whose identity it has  // by folded path of the real location
    std::vector<std::string> listed_;
    bool refuseCreation_ = false;
    std::map<std::string, uint64_t> fileSizes_;
};

}  // namespace orvane
