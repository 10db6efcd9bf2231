#include "base/worker_threads.h"

#include <system_error>

namespace orvane {
namespace {

thread_local int startsToFail = 0;

}  // namespace

std::thread StartWorkerThread(std::function<void()> body) {
    if (startsToFail > 0) {
        --startsToFail;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "thread start refused");
    }
    return std::thread(std::move(body));
}

FailedThreadStarts::FailedThreadStarts(int count) : previous_(startsToFail) { startsToFail = count; }

FailedThreadStarts::~FailedThreadStarts() { startsToFail = previous_; }

}  // namespace orvane
