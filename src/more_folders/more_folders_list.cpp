#include "more_folders/more_folders_list.h"

#include <algorithm>

namespace orvane {

MoreFoldersList::MoreFoldersList(std::string mainFolder, std::vector<PictureFolder> folders)
    : mainFolder_(std::move(mainFolder)) {
    for (const PictureFolder& folder : folders)
        if (Add(folder.path)) folders_.back().includeSubfolders = folder.includeSubfolders;
}

bool MoreFoldersList::Add(const std::string& path) {
    if (path.empty() || SamePath(path, mainFolder_)) return false;
    const bool known = std::any_of(folders_.begin(), folders_.end(),
                                   [&](const PictureFolder& folder) { return SamePath(folder.path, path); });
    if (known) return false;
    folders_.push_back({path, false});
    return true;
}

void MoreFoldersList::Remove(size_t index) {
    if (index < folders_.size()) folders_.erase(folders_.begin() + std::ptrdiff_t(index));
}

void MoreFoldersList::SetIncludeSubfolders(size_t index, bool include) {
    if (index < folders_.size()) folders_[index].includeSubfolders = include;
}

}  // namespace orvane
