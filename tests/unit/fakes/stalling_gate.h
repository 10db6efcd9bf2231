#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvane {

// The limits of a stalling object's tests: answers in time are given
// within the generous one whatever the machine's load; only a call held at
// the gate runs out, and it is held until the test ends.
constexpr std::chrono::milliseconds kGenerousLimit{60000};
constexpr std::chrono::milliseconds kShortLimit{100};

// Closed, it holds every thread that waits at it; opened, it lets them all
// go for good.
class Gate {
public:
    void Wait() {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// What an object of the shell saw, shared with the test: it may outlive the
// object and be written from the object's thread.
struct ObjectRecord {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::thread::id madeOn, destroyedOn;
    std::vector<std::thread::id> calledOn;

    void Note(const std::string& call) {
        std::lock_guard lock(mutex);
        calls.push_back(call);
        calledOn.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

}  // namespace orvane
