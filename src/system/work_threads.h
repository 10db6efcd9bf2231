#pragma once

#include <functional>

namespace orvane {

// Work that may wait on a disk, a network, another process or a long
// picture runs aside, never on the window's thread; what it finds comes
// back to the window's thread as a task posted there.
class WorkThreads {
public:
    // Hands a task to the window's thread; safe from any thread, and for
    // as long as the work that was given it runs. Tasks posted once the
    // window is gone are dropped.
    using PostToWindowFn = std::function<void(std::function<void()> task)>;

    virtual ~WorkThreads() = default;
    // Runs `work` on a thread of its own, which ends with it. The work owns
    // what it reads (it may outlive the window, and this object, when the
    // program quits while it waits) and hands its results back through the
    // `post` it is given, never through this object. An error it raises is
    // reported on the window's thread.
    virtual void RunAside(std::function<void(const PostToWindowFn& post)> work) = 0;
    // Runs `task` on the window's thread, after the tasks posted before it,
    // among the window's messages.
    virtual void PostToWindow(std::function<void()> task) = 0;
};

}  // namespace orvane
