#pragma once

// Composes one picture file in a child process of its own, under a limit of
// the address space it may add, and reports how it ended with the child's
// peak memory and wall time: what one change costs, apart from everything
// else the test or benchmark process holds.

#include <cstdio>
#include <string>

#include "compose/streaming_composition.h"
#include "support/isolated_process.h"

namespace orvane::test {

enum class IsolatedEnd { Composed, Refused, OtherError, Crashed };

struct IsolatedRun {
    IsolatedEnd end = IsolatedEnd::Crashed;
    double peakMegabytes = 0;
    double addedPeakMegabytes = 0;  // above what the child started with
    double milliseconds = 0;
};

inline const char* NameOf(IsolatedEnd end) {
    switch (end) {
        case IsolatedEnd::Composed: return "composed";
        case IsolatedEnd::Refused: return "refused";
        case IsolatedEnd::OtherError: return "failed with another error";
        case IsolatedEnd::Crashed: return "crashed";
    }
    return "?";
}

// The exit status of the child: how the composition ended.
inline int ComposeInThisProcess(const std::string& picture, const CompositionRequest& request,
                                const std::string& bmp) {
    try {
        ComposePictureFileToBmp(picture, request, bmp);
        return 0;
    } catch (const PictureError&) {
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", picture.c_str(), error.what());
        return 2;
    }
}

// An address space of 0 bytes means no limit: the composition as it runs
// in the program, its threads each with its own heap.
inline IsolatedRun ComposeIsolated(const std::string& picture, const CompositionRequest& request,
                                   const std::string& bmp, size_t addedAddressSpaceBytes) {
    const ChildRun child =
        RunInChild([&] { return ComposeInThisProcess(picture, request, bmp); }, addedAddressSpaceBytes);
    IsolatedRun run;
    run.milliseconds = child.milliseconds;
    run.peakMegabytes = child.peakMegabytes;
    run.addedPeakMegabytes = child.addedPeakMegabytes;
    if (child.exitCode == 0) run.end = IsolatedEnd::Composed;
    if (child.exitCode == 1) run.end = IsolatedEnd::Refused;
    if (child.exitCode >= 2) run.end = IsolatedEnd::OtherError;
    return run;
}

}  // namespace orvane::test
