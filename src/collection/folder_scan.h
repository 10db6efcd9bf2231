#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "collection/scan_entry.h"
#include "system/file_system.h"

namespace orvane {

// The pictures of `folder`, and of its subfolders when asked, as `files`
// lists them: depth first, in the order the system lists the entries,
// leaving out names that begin with a dot, hidden files and names that are
// no picture's. A folder reached again through a link to one of its
// ancestors is not entered, so every scan ends. `folderDone`, when given,
// hears the count of pictures found so far after each folder.
std::vector<ScanEntry> ScanPictureFolder(FileSystem& files, const std::string& folder, bool includeSubfolders,
                                         const std::function<void(size_t found)>& folderDone = {});

}  // namespace orvane
