#include "base/usable_cores.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

namespace orvane {

int UsableCores() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    // Both masks are zero when the process has threads in several processor
    // groups: then the processors of the machine stand for them.
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
        return std::max(1, int(std::thread::hardware_concurrency()));
    return std::popcount(static_cast<unsigned long long>(process));
}

}  // namespace orvane
