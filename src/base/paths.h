#pragma once

#include <string>

namespace orvane {

// A folder as the program means it. A drive letter alone ("C:", as the
// folder field leaves a root once its trailing backslash is taken off)
// names the current folder of that drive for the system, never what the
// user chose: it becomes the drive's root ("C:\"). Anything else is kept.
std::string RootedFolder(const std::string& folder);

// The folder of a path without its last separator: the text before the
// last backslash or slash, "" when there is none ("C:\a.bmp" gives "C:").
std::string FolderOf(const std::string& path);

// The folder of a path with its last separator, ready for a name to be
// appended: the text up to and with the last backslash, slash or colon,
// "" when there is none ("C:a.bmp" gives "C:").
std::string FolderWithSeparatorOf(const std::string& path);

// The file-name part of a path: the text after the last backslash, slash
// or colon.
std::string FileNamePart(const std::string& path);

}  // namespace orvane
