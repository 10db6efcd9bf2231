#include "base/paths.h"

#include <cctype>

namespace orvane {
namespace {

// Where the name of a path begins: past its last separator of
// `separators`, 0 when it has none.
size_t NameStart(const std::string& path, const char* separators) {
    const size_t separator = path.find_last_of(separators);
    return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

std::string RootedFolder(const std::string& folder) {
    const bool driveLetterAlone =
        folder.size() == 2 && folder[1] == ':' && std::isalpha(static_cast<unsigned char>(folder[0]));
    return driveLetterAlone ? folder + "\\" : folder;
}

std::string FolderOf(const std::string& path) {
    const size_t start = NameStart(path, "\\/");
    return start == 0 ? std::string() : path.substr(0, start - 1);
}

std::string FolderWithSeparatorOf(const std::string& path) { return path.substr(0, NameStart(path, "\\/:")); }

std::string FileNamePart(const std::string& path) { return path.substr(NameStart(path, "\\/:")); }

}  // namespace orvane
