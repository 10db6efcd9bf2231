#include "compose/rescaler/rescaler_threads.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "compose/rescaler/extended_precision.h"

namespace orvane {

int DefaultRescalerThreads() {
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware == 0 ? 1 : int(hardware);
}

void RunOnThreads(int count, const std::function<void(int)>& job) {
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto run = [&](int index) {
        try {
            ExtendedPrecisionScope precision;
            job(index);
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(size_t(count > 1 ? count - 1 : 0));
    try {
        for (int index = 1; index < count; ++index) threads.emplace_back(run, index);
    } catch (...) {
        // Fewer threads than asked: the jobs of those that did not start
        // run here instead.
        for (int index = int(threads.size()) + 1; index < count; ++index) run(index);
    }
    run(0);
    for (std::thread& thread : threads) thread.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace orvane
