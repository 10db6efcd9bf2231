#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "collection/scan_entry.h"
#include "more_folders/picture_folders.h"
#include "system/file_system.h"

namespace orvane {

// The pictures of every folder, each scanned as ScanPictureFolder does, in
// the folders' order: a picture reached from two folders (folders that
// overlap or nest) comes once, from the first, however its path's letter
// case differs; within one folder, every picture its scan gives. A folder missing or unreadable gives nothing and
// the others their pictures. `found` hears the count so far after each
// folder listed; `listedFolders` gets each folder listed whole.
std::vector<ScanEntry> ScanPictureFolders(FileSystem& files, const std::vector<PictureFolder>& folders,
                                          const std::function<void(size_t found)>& found = {},
                                          std::vector<std::string>* listedFolders = nullptr);

}  // namespace orvane
