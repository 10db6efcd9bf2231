#include "collection/folder_scan.h"

#include <algorithm>
#include <optional>

#include "collection/picture_names.h"

namespace orvane {
namespace {

class FolderScan {
public:
    FolderScan(FileSystem& files, bool includeSubfolders, const std::function<void(size_t)>& folderDone)
        : files_(files), includeSubfolders_(includeSubfolders), folderDone_(folderDone) {}

    void Scan(const std::string& folder) {
        const std::optional<std::string> identity = files_.FolderIdentity(folder);
        if (identity) {
            if (std::find(ancestors_.begin(), ancestors_.end(), *identity) != ancestors_.end()) return;
            ancestors_.push_back(*identity);
        }
        files_.ListFolder(folder, [&](const FolderEntry& entry) { Visit(folder, entry); });
        if (identity) ancestors_.pop_back();
        if (folderDone_) folderDone_(entries_.size());
    }

    std::vector<ScanEntry> TakeEntries() { return std::move(entries_); }

private:
    void Visit(const std::string& folder, const FolderEntry& entry) {
        if (entry.name.empty() || entry.name[0] == '.') return;
        const std::string path = folder + "\\" + entry.name;
        if (entry.directory) {
            if (includeSubfolders_) Scan(path);
            return;
        }
        if (entry.hidden || !IsPictureFileName(entry.name)) return;
        entries_.push_back({entry.name, path, ScanEntryText(entry.name, path), entry.onlineOnly});
    }

    FileSystem& files_;
    const bool includeSubfolders_;
    const std::function<void(size_t)>& folderDone_;
    std::vector<std::string> ancestors_;  // the identities of the folders being listed
    std::vector<ScanEntry> entries_;
};

}  // namespace

std::vector<ScanEntry> ScanPictureFolder(FileSystem& files, const std::string& folder, bool includeSubfolders,
                                         const std::function<void(size_t found)>& folderDone) {
    FolderScan scan(files, includeSubfolders, folderDone);
    scan.Scan(folder);
    return scan.TakeEntries();
}

}  // namespace orvane
