#pragma once

#include <string>
#include <vector>

namespace orvane {

// The program's arguments (without its name) in UTF-8. On Windows they are
// taken from the wide command line, so that any file name passes intact.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace orvane
