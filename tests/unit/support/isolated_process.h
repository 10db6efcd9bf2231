#pragma once

// Runs a piece of work in a child process of its own and reports how it
// ended, with the memory it took at its peak above what the child started
// with: what the work costs, apart from everything the test or benchmark
// process holds.
//
// Under a limit, the child may add no more than that to the address space
// it holds when it starts, and every thread's allocations come from one
// heap: glibc gives each thread a heap of its own, up to eight a core, and
// reserves up to 64 MB of address space for each, which would make the same
// limit refuse work on a machine of many cores that it lets through on one
// of few. With one heap the limit counts what is allocated, and the
// threads' stacks.

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>

namespace orvane::test {

// The address sanitizer reserves terabytes of address space for its shadow
// memory at the start: no limit of the address space can be set under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSpaceCanBeLimited = false;
#else
inline constexpr bool kAddressSpaceCanBeLimited = true;
#endif

struct ChildRun {
    std::optional<int> exitCode;  // nothing when the child crashed
    double addedPeakMegabytes = 0;
    double peakMegabytes = 0;
    double milliseconds = 0;
};

// The address space of this process now.
inline size_t AddressSpaceBytes() {
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * size_t(sysconf(_SC_PAGESIZE));
}

inline long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

// `work` gives the child's exit status; an added address space of 0 bytes
// means no limit.
inline ChildRun RunInChild(const std::function<int()>& work, size_t addedAddressSpaceBytes) {
    std::fflush(nullptr);
    int startPipe[2];
    if (pipe(startPipe) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(startPipe[0]);
        const long startKilobytes = PeakResidentKilobytes();
        const bool told = write(startPipe[1], &startKilobytes, sizeof startKilobytes) == sizeof startKilobytes;
        close(startPipe[1]);
        if (!told) _exit(12);
        if (addedAddressSpaceBytes != 0) {
            const size_t most = AddressSpaceBytes() + addedAddressSpaceBytes;
            const rlimit limit{most, most};
            if (mallopt(M_ARENA_MAX, 1) != 1) _exit(11);
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(10);
        }
        _exit(work());
    }
    close(startPipe[1]);
    ChildRun run;
    long startKilobytes = 0;
    int status = 0;
    rusage usage{};
    const bool told = child > 0 && read(startPipe[0], &startKilobytes, sizeof startKilobytes) == sizeof startKilobytes;
    close(startPipe[0]);
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !told) return run;
    run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    run.addedPeakMegabytes = double(usage.ru_maxrss - startKilobytes) / 1024.0;
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

}  // namespace orvane::test
