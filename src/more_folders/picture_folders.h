#pragma once

#include <string>
#include <vector>

namespace orvane {

// A folder the collection takes its pictures from, with or without its
// subfolders.
struct PictureFolder {
    std::string path;
    bool includeSubfolders = false;
    bool operator==(const PictureFolder&) const = default;
};

// The further folders as they are stored, one string each: the folder,
// followed by "\**" when its subfolders count too.
std::vector<std::string> StoredFolderStrings(const std::vector<PictureFolder>& folders);
// The stored strings read back; empty strings are left out, and so is a
// folder named twice (the first one counts).
std::vector<PictureFolder> FoldersFromStored(const std::vector<std::string>& strings);

// A path as Windows compares them: letter case aside (the Latin letters,
// accented ones included), the slash as a backslash, and no separator at
// the end.
std::string FoldedPath(const std::string& path);
bool SamePath(const std::string& a, const std::string& b);

}  // namespace orvane
