#pragma once

#include <optional>
#include <string>

namespace orvane {

// A file stored inside a compiled HTML Help file (.chm), read through the
// system's storage for such files (itss.dll, which needs COM on the calling
// thread). Nothing when the help file or the stored file cannot be read.
std::optional<std::string> ReadCompiledHelpFile(const std::string& helpFile, const std::string& storedName);

}  // namespace orvane
