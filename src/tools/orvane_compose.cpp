// orvane-compose: composes the wallpaper of one picture exactly as a change
// of the program does, for a given screen and options, and writes its BMP;
// or, given the monitors, the wallpaper that spans them all.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "compose/composition.h"
#include "compose/span_composition.h"
#include "compose/streaming_composition.h"
#include "tools/command_line.h"
#include "tools/compose_options.h"
#include "tools/file_kinds.h"

namespace {

constexpr int kFailure = 2;

int Run(const std::vector<std::string>& arguments) {
    using namespace orvane;
    const ComposeCommand command = ParseComposeArguments(arguments);
    // Looked at before anything is opened; a file changed in between is
    // not noticed, but a picture that became a pipe is still refused when
    // opened, without waiting for a writer.
    CheckComposeFiles(command, LookAtFile);
    CompositionRequest request = command.request;
    request.drawPreview = false;  // only its size is reported
    if (!command.monitors.empty()) {
        const SpanComposition span = ComposeSpanToBmp(command.picturePaths, command.monitors, request,
                                                      command.outputPath);
        std::printf("%s\n", DescribeSpan(span).c_str());
        return 0;
    }
    const Composition composition = ComposePictureFileToBmp(command.picturePath, request, command.outputPath);
    std::printf("%s\n", DescribeComposition(composition).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(orvane::CommandLineArguments(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvane-compose: %s\n", error.what());
        if (argc < 2) std::fprintf(stderr, "%s\n", orvane::kComposeUsage);
        return kFailure;
    }
}
