#include "base/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace orvane {
namespace {

struct CpuSetFree {
    void operator()(cpu_set_t* set) const { CPU_FREE(set); }
};

}  // namespace

int UsableCores() {
    // A set as large as the processors the system may have, so that a
    // machine of more than CPU_SETSIZE of them does not fail the call.
    const int processors = std::max(int(std::thread::hardware_concurrency()), CPU_SETSIZE);
    const std::unique_ptr<cpu_set_t, CpuSetFree> set(CPU_ALLOC(processors));
    if (!set) return 1;
    const size_t bytes = CPU_ALLOC_SIZE(processors);
    if (sched_getaffinity(0, bytes, set.get()) != 0) return std::max(1, int(std::thread::hardware_concurrency()));
    return std::max(1, CPU_COUNT_S(bytes, set.get()));
}

}  // namespace orvane
