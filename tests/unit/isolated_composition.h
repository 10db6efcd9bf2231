#pragma once

// Composes one picture file in a child process of its own, under a limit of
// its address space, and reports how it ended with the child's peak memory
// and wall time: what one change costs, apart from everything else the
// test or benchmark process holds.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "compose/streaming_composition.h"

namespace orvane::test {

enum class IsolatedEnd { Composed, Refused, OtherError, Crashed };

struct IsolatedRun {
    IsolatedEnd end = IsolatedEnd::Crashed;
    double peakMegabytes = 0;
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

// The exit status of the child: how the composition ended. An address
// space of 0 bytes means no limit.
inline int ComposeInThisProcess(const std::string& picture, const CompositionRequest& request,
                                const std::string& bmp, size_t addressSpaceBytes) {
    const rlimit limit{addressSpaceBytes, addressSpaceBytes};
    if (addressSpaceBytes != 0 && setrlimit(RLIMIT_AS, &limit) != 0) return 10;
    try {
        ComposePictureFileToBmp(picture, request, bmp);
        return 0;
    } catch (const PictureFileError&) {
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", picture.c_str(), error.what());
        return 2;
    }
}

inline IsolatedRun ComposeIsolated(const std::string& picture, const CompositionRequest& request,
                                   const std::string& bmp, size_t addressSpaceBytes) {
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) _exit(ComposeInThisProcess(picture, request, bmp, addressSpaceBytes));
    IsolatedRun run;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
    run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) run.end = IsolatedEnd::Composed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 1) run.end = IsolatedEnd::Refused;
    if (WIFEXITED(status) && WEXITSTATUS(status) >= 2) run.end = IsolatedEnd::OtherError;
    return run;
}

}  // namespace orvane::test
