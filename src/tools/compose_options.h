#pragma once

#include <string>
#include <vector>

#include "compose/composition.h"

namespace orvane {

struct ComposeCommand {
    std::string picturePath;
    std::string outputPath;
    CompositionRequest request;
};

// Parses the arguments of orvane-compose (without the program name).
// Raises Error with a one-line message on any bad argument.
ComposeCommand ParseComposeArguments(const std::vector<std::string>& arguments);

// The one JSON line that describes a composed wallpaper.
std::string DescribeComposition(const Composition& composition);

extern const char* const kComposeUsage;

}  // namespace orvane
