#pragma once

#include <functional>
#include <string>
#include <vector>

#include "compose/composition.h"
#include "compose/monitor_layout.h"
#include "compose/span_composition.h"
#include "tools/file_kinds.h"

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

// Raises Error with a one-line message unless the command's files are
// safe to use, as `look` (LookAtFile, or a stand-in) tells of them: every
// picture a regular file or missing (opening it then says so), and the
// output missing or a regular file that is none of the pictures under any
// name, never a folder, a device, a pipe or a link, which the new file
// would replace.
using FileLook = std::function<FileFacts(const std::string& path, bool throughLinks)>;
void CheckComposeFiles(const ComposeCommand& command, const FileLook& look);

// The one JSON line that describes a composed wallpaper.
std::string DescribeComposition(const Composition& composition);

// The one JSON line that describes a span wallpaper: its box and bits,
// then each monitor's place, mode and label colours.
std::string DescribeSpan(const SpanComposition& span);

extern const char* const kComposeUsage;

}  // namespace orvane
