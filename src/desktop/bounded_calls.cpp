#include "desktop/bounded_calls.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <utility>

#include "base/worker_threads.h"

namespace orvane {
namespace {

constexpr std::chrono::milliseconds kWaitSlice{10};

bool ReadyInTime(std::future<void>& future, std::chrono::milliseconds limit,
                 const std::function<void()>& whileWaiting) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (future.wait_for(std::min(kWaitSlice, limit)) == std::future_status::ready) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        if (whileWaiting) whileWaiting();
    }
}

}  // namespace

// What the caller and the thread share. The thread holds it too, so that a
// thread left inside a call that ran out still finds it.
struct BoundedCalls::Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> calls;
    bool closing = false;
    std::promise<void> finished;
};

BoundedCalls::BoundedCalls(std::chrono::milliseconds limit, std::function<void()> whileWaiting,
                           std::function<void()> last)
    : queue_(std::make_shared<Queue>()), limit_(limit), whileWaiting_(std::move(whileWaiting)) {
    thread_ = StartWorkerThread([queue = queue_, last = std::move(last)] {
        for (;;) {
            std::function<void()> call;
            {
                std::unique_lock lock(queue->mutex);
                queue->wake.wait(lock, [&] { return queue->closing || !queue->calls.empty(); });
                if (queue->calls.empty()) break;
                call = std::move(queue->calls.front());
                queue->calls.pop_front();
            }
            call();
        }
        if (last) last();
        queue->finished.set_value();
    });
}

BoundedCalls::~BoundedCalls() {
    std::future<void> finished = queue_->finished.get_future();
    {
        std::lock_guard lock(queue_->mutex);
        queue_->closing = true;
    }
    queue_->wake.notify_one();
    // The last step (releasing the object) is a call too.
    if (!ranOut_ && ReadyInTime(finished, limit_, whileWaiting_))
        thread_.join();
    else
        thread_.detach();
}

BoundedCalls::Outcome BoundedCalls::Run(std::function<void()> call, std::string& failure) {
    if (ranOut_) return Outcome::RanOut;
    // The failure's text is written on the thread, read here once it is done.
    auto raised = std::make_shared<std::string>();
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> answered = done->get_future();
    {
        std::lock_guard lock(queue_->mutex);
        queue_->calls.push_back([raised, done, call = std::move(call)] {
            try {
                call();
            } catch (const std::exception& error) {
                *raised = error.what();
                if (raised->empty()) *raised = "an error without a message";
            } catch (...) {
                *raised = "an unknown error";
            }
            done->set_value();
        });
    }
    queue_->wake.notify_one();
    if (!ReadyInTime(answered, limit_, whileWaiting_)) {
        ranOut_ = true;
        return Outcome::RanOut;
    }
    if (raised->empty()) return Outcome::Answered;
    failure = *raised;
    return Outcome::Raised;
}

}  // namespace orvane
