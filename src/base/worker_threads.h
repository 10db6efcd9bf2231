#pragma once

#include <functional>
#include <thread>

namespace orvane {

// Starts one worker thread. A start can fail when the system is short of
// threads or memory (std::system_error, std::bad_alloc); callers then go on
// with the threads they have.
std::thread StartWorkerThread(std::function<void()> body);

// While one lives, the next `count` starts asked for by the thread that made
// it fail as the system makes them fail: the way tests reach that path.
class FailedThreadStarts {
public:
    explicit FailedThreadStarts(int count);
    ~FailedThreadStarts();
    FailedThreadStarts(const FailedThreadStarts&) = delete;
    FailedThreadStarts& operator=(const FailedThreadStarts&) = delete;

private:
    int previous_;
};

}  // namespace orvane
