#include "collection/folder_scan.h"

#include <optional>
#include <unordered_set>

#include "collection/picture_names.h"

namespace orvane {
namespace {

bool IsSelfOrParent(const std::string& name) { return name == "." || name == ".."; }

class FolderScan {
public:
    FolderScan(FileSystem& files, bool includeSubfolders, const std::function<void(size_t)>& folderDone,
               std::vector<std::string>* listedFolders)
        : files_(files), includeSubfolders_(includeSubfolders), folderDone_(folderDone), listedFolders_(listedFolders) {}

    void Scan(const std::string& folder) {
        const std::optional<std::string> identity = files_.FolderIdentity(folder);
        if (identity && !entered_.insert(*identity).second) return;
        const bool listed = files_.ListFolder(folder, [&](const FolderEntry& entry) { Visit(folder, entry); });
        if (listed && listedFolders_) listedFolders_->push_back(folder);
        if (folderDone_) folderDone_(entries_.size());
    }

    std::vector<ScanEntry> TakeEntries() { return std::move(entries_); }

private:
    void Visit(const std::string& folder, const FolderEntry& entry) {
        if (entry.name.empty() || IsSelfOrParent(entry.name)) return;
        const std::string path = folder + "\\" + entry.name;
        if (entry.directory) {
            if (includeSubfolders_) Scan(path);
            return;
        }
        if (entry.hidden || !IsPictureFileName(entry.name)) return;
        entries_.push_back(
            {entry.name, path, ScanEntryText(entry.name, path), entry.onlineOnly, entry.size, entry.writeTime});
    }

    FileSystem& files_;
    const bool includeSubfolders_;
    const std::function<void(size_t)>& folderDone_;
    std::vector<std::string>* listedFolders_;
    // The identities of the folders entered so far: a folder that links or
    // junctions lead to from several places is listed once, so a lattice
    // of links costs no more than its folders.
    std::unordered_set<std::string> entered_;
    std::vector<ScanEntry> entries_;
};

}  // namespace

std::vector<ScanEntry> ScanPictureFolder(FileSystem& files, const std::string& folder, bool includeSubfolders,
                                         const std::function<void(size_t found)>& folderDone,
                                         std::vector<std::string>* listedFolders) {
    FolderScan scan(files, includeSubfolders, folderDone, listedFolders);
    scan.Scan(folder);
    return scan.TakeEntries();
}

}  // namespace orvane
