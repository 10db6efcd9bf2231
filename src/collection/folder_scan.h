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
// leaving out hidden files and names that are no picture's (a name that
// begins with a dot is an ordinary one on Windows). A folder is entered
// once, however many links or junctions lead to it, as its identity tells;
// a folder whose identity cannot be told is entered each time it is
// reached. `folderDone`, when given, hears the count of pictures found so
// far after each folder; `listedFolders`, when given, gets each folder
// listed whole. Safe on any thread when `files` is.
std::vector<ScanEntry> ScanPictureFolder(FileSystem& files, const std::string& folder, bool includeSubfolders,
                                         const std::function<void(size_t found)>& folderDone = {},
                                         std::vector<std::string>* listedFolders = nullptr);

}  // namespace orvane
