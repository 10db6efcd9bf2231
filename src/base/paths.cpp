#include "base/paths.h"

#include <cctype>

namespace orvane {

std::string RootedFolder(const std::string& folder) {
    const bool driveLetterAlone =
        folder.size() == 2 && folder[1] == ':' && std::isalpha(static_cast<unsigned char>(folder[0]));
    return driveLetterAlone ? folder + "\\" : folder;
}

}  // namespace orvane
