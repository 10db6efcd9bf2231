#pragma once

#include <string>

namespace orvane {

// The path as the wide calls accept it: a drive letter alone made its root
// (see RootedFolder), otherwise unchanged when short enough,
// otherwise made absolute and given the "\\?\" (or "\\?\UNC\") prefix that
// lifts the MAX_PATH limit.
std::wstring SystemPath(const std::string& path);

}  // namespace orvane
