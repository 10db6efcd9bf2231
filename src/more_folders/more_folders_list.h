#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "more_folders/picture_folders.h"

namespace orvane {

// The further folders as the dialog edits them: a folder comes in once,
// and never the main folder, which the options window holds.
class MoreFoldersList {
public:
    MoreFoldersList(std::string mainFolder, std::vector<PictureFolder> folders);

    const std::vector<PictureFolder>& Folders() const { return folders_; }
    // False, the list unchanged, for an empty path, the main folder or one
    // the list holds already (letter case aside); a new folder counts
    // without its subfolders.
    bool Add(const std::string& path);
    void Remove(size_t index);
    void SetIncludeSubfolders(size_t index, bool include);

private:
    std::string mainFolder_;
    std::vector<PictureFolder> folders_;
};

}  // namespace orvane
