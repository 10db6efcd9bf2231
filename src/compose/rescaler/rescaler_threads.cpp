#include "compose/rescaler/rescaler_threads.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "compose/rescaler/extended_precision.h"
#include "base/thread_count.h"
#include "base/worker_threads.h"

namespace orvane {

int DefaultRescalerThreads() { return ThreadsToUse(); }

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
    // Room for every thread first, so that keeping a started one cannot fail.
    std::vector<std::thread> threads;
    threads.reserve(size_t(count > 1 ? count - 1 : 0));
    for (int index = 1; index < count; ++index) {
        try {
            threads.push_back(StartWorkerThread([&run, index] { run(index); }));
        } catch (...) {
            break;
        }
    }
    run(0);
    // The jobs of threads that did not start run here, after job 0: a job
    // may wait for work that job 0 hands out, which would never come if it
    // ran first on the same thread.
    for (int index = int(threads.size()) + 1; index < count; ++index) run(index);
    for (std::thread& thread : threads) thread.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace orvane
