#include "win32/system/work_threads.h"

#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace orvane {
namespace {

constexpr UINT kRunQueuedMessage = WM_APP + 4;

}  // namespace

struct WorkThreadsWin32::Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    HWND window = nullptr;  // none once the window is gone
};

WorkThreadsWin32::WorkThreadsWin32(ErrorReport report)
    : report_(std::move(report)),
      queue_(std::make_shared<Queue>()),
      window_([this](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
          if (message != kRunQueuedMessage) return std::nullopt;
          RunQueued();
          return 0;
      }) {
    queue_->window = window_.Handle();
}

WorkThreadsWin32::~WorkThreadsWin32() {
    const std::lock_guard lock(queue_->mutex);
    queue_->window = nullptr;
    queue_->tasks.clear();
}

// The thread ends with its work: a thread that waits on a share that does
// not answer is left to end alone at Quit, holding only what it owns and
// the queue, which outlives this object for it.
void WorkThreadsWin32::RunAside(std::function<void(const PostToWindowFn& post)> work) {
    std::thread([queue = queue_, work = std::move(work)] {
        const PostToWindowFn post = [queue](std::function<void()> task) { Post(*queue, std::move(task)); };
        try {
            work(post);
        } catch (...) {
            post([error = std::current_exception()] { std::rethrow_exception(error); });
        }
    }).detach();
}

void WorkThreadsWin32::PostToWindow(std::function<void()> task) { Post(*queue_, std::move(task)); }

void WorkThreadsWin32::Post(Queue& queue, std::function<void()> task) {
    const std::lock_guard lock(queue.mutex);
    if (!queue.window) return;
    const bool wake = queue.tasks.empty();
    queue.tasks.push_back(std::move(task));
    // One message runs everything queued: a burst of tasks does not fill
    // the thread's message queue (PostMessageW fails beyond 10,000).
    if (wake) PostMessageW(queue.window, kRunQueuedMessage, 0, 0);
}

void WorkThreadsWin32::RunQueued() {
    std::deque<std::function<void()>> tasks;
    {
        const std::lock_guard lock(queue_->mutex);
        tasks.swap(queue_->tasks);
    }
    for (std::function<void()>& task : tasks) {
        try {
            task();
        } catch (const std::exception& error) {
            report_(error);
        }
    }
}

}  // namespace orvane
