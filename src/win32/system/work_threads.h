#pragma once

#include <functional>
#include <memory>

#include "system/work_threads.h"
#include "win32/ui/hidden_window.h"

namespace orvane {

// Work aside on threads of their own; tasks posted to the window's thread
// through a hidden window of that thread, whose posted message runs every
// task queued so far. Create it on the window's thread.
class WorkThreadsWin32 final : public WorkThreads {
public:
    using ErrorReport = std::function<void(const std::exception&)>;
    explicit WorkThreadsWin32(ErrorReport report);
    ~WorkThreadsWin32() override;

    void RunAside(std::function<void(const PostToWindowFn& post)> work) override;
    void PostToWindow(std::function<void()> task) override;

private:
    struct Queue;
    static void Post(Queue& queue, std::function<void()> task);
    void RunQueued();

    ErrorReport report_;
    // Shared with the threads aside, which may outlive this object.
    std::shared_ptr<Queue> queue_;
    HiddenWindow window_;
};

}  // namespace orvane
