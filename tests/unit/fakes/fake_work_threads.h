#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "system/work_threads.h"

namespace orvane {

// The threads of the tests, on the test's own thread. Inline (the
// default), work and tasks run at once, as one thread would run them;
// held, they wait in order until the test runs them, so that a test can
// act while a scan or a change is under way.
class FakeWorkThreads : public WorkThreads {
public:
    void RunAside(std::function<void(const PostToWindowFn& post)> work) override {
        auto run = [this, work = std::move(work)] {
            work([this](std::function<void()> task) { PostToWindow(std::move(task)); });
        };
        if (held) asideWork.push_back(std::move(run));
        else run();
    }
    void PostToWindow(std::function<void()> task) override {
        if (held) posted.push_back(std::move(task));
        else task();
    }

    // Runs the oldest work waiting aside; false when none waits.
    bool RunOneAside() { return RunFirst(asideWork); }
    // Runs the tasks posted to the window, those they post included.
    void RunPosted() {
        while (RunFirst(posted)) {
        }
    }
    // Everything, as if the threads had their time.
    void RunAll() {
        do RunPosted();
        while (RunOneAside());
        RunPosted();
    }

    bool held = false;
    std::deque<std::function<void()>> asideWork;
    std::deque<std::function<void()>> posted;

private:
    static bool RunFirst(std::deque<std::function<void()>>& queue) {
        if (queue.empty()) return false;
        std::function<void()> next = std::move(queue.front());
        queue.pop_front();
        next();
        return true;
    }
};

}  // namespace orvane
