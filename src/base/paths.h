#pragma once

#include <string>

namespace orvane {

// A folder as the program means it. A drive letter alone ("C:", as the
// folder field leaves a root once its trailing backslash is taken off)
// names the current folder of that drive for the system, never what the
// user chose: it becomes the drive's root ("C:\"). Anything else is kept.
std::string RootedFolder(const std::string& folder);

}  // namespace orvane
