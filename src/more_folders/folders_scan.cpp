#include "more_folders/folders_scan.h"

#include <unordered_set>

#include "collection/folder_scan.h"

namespace orvane {

std::vector<ScanEntry> ScanPictureFolders(FileSystem& files, const std::vector<PictureFolder>& folders,
                                          const std::function<void(size_t found)>& found,
                                          std::vector<std::string>* listedFolders) {
    std::vector<ScanEntry> entries;
    std::unordered_set<std::string> paths;
    for (const PictureFolder& folder : folders) {
        if (folder.path.empty()) continue;
        const size_t before = entries.size();
        const auto progress = [&](size_t foundHere) {
            if (found) found(before + foundHere);
        };
        // Within one folder every entry counts, as its scan gives them (a
        // folder may tell letter case apart); a later folder adds only the
        // pictures not reached before.
        std::vector<std::string> added;
        for (ScanEntry& entry : ScanPictureFolder(files, folder.path, folder.includeSubfolders, progress, listedFolders)) {
            std::string folded = FoldedPath(entry.path);
            if (paths.count(folded)) continue;
            added.push_back(std::move(folded));
            entries.push_back(std::move(entry));
        }
        paths.insert(added.begin(), added.end());
    }
    return entries;
}

}  // namespace orvane
