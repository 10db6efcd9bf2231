#pragma once

#include <string>
#include <vector>

#include "compose/composition.h"
#include "compose/monitor_layout.h"
#include "compose/span_composition.h"

namespace orvane {

struct ComposeCommand {
    std::string picturePath;                // the first picture
    std::vector<std::string> picturePaths;  // every picture, in order: one with --screen
    std::string outputPath;
    std::vector<Monitor> monitors;  // --monitors, a checked layout; empty with --screen
    CompositionRequest request;
};

// Parses the arguments of orvane-compose (without the program name).
// Raises Error with a one-line message on any bad argument, including a
// monitor layout CheckMonitorLayout refuses and a count of pictures that
// fits it as CheckPictureCount says.
ComposeCommand ParseComposeArguments(const std::vector<std::string>& arguments);

// The one JSON line that describes a composed wallpaper.
std::string DescribeComposition(const Composition& composition);

// The one JSON line that describes a span wallpaper: its box and bits,
// then each monitor's place, mode and label colours.
std::string DescribeSpan(const SpanComposition& span);

extern const char* const kComposeUsage;

}  // namespace orvane
