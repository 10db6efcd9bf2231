#include "desktop/bounded_monitor_wallpapers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "base/worker_threads.h"

namespace orvane {
namespace {

constexpr std::chrono::milliseconds kWaitSlice{10};

using Task = std::function<void(std::unique_ptr<MonitorWallpapers>& object)>;

// What the caller and the object's thread share. The thread holds it too,
// so that a thread left inside a call that ran out still finds it.
struct TaskQueue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Task> tasks;
    bool closing = false;
    std::promise<void> finished;
};

// The object's thread: the tasks in order until the queue closes, then
// the object is destroyed here, where it was made.
void Serve(const std::shared_ptr<TaskQueue>& queue) {
    std::unique_ptr<MonitorWallpapers> object;
    for (;;) {
        Task task;
        {
            std::unique_lock lock(queue->mutex);
            queue->wake.wait(lock, [&] { return queue->closing || !queue->tasks.empty(); });
            if (queue->tasks.empty()) break;
            task = std::move(queue->tasks.front());
            queue->tasks.pop_front();
        }
        task(object);
    }
    object.reset();
    queue->finished.set_value();
}

class BoundedMonitorWallpapers : public MonitorWallpapers {
public:
    BoundedMonitorWallpapers(std::shared_ptr<TaskQueue> queue, std::thread thread, std::chrono::milliseconds limit,
                             ProgramLog& log, std::function<void()> whileWaiting)
        : queue_(std::move(queue)),
          thread_(std::move(thread)),
          limit_(limit),
          log_(log),
          whileWaiting_(std::move(whileWaiting)) {}

    ~BoundedMonitorWallpapers() override {
        std::future<void> finished = queue_->finished.get_future();
        {
            std::lock_guard lock(queue_->mutex);
            queue_->closing = true;
        }
        queue_->wake.notify_one();
        // Releasing the object is a call too.
        if (!stuck_ && ReadyInTime(finished))
            thread_.join();
        else
            thread_.detach();
    }

    bool Open(std::function<std::unique_ptr<MonitorWallpapers>()> open) {
        return Ask<bool>([open = std::move(open)](std::unique_ptr<MonitorWallpapers>& object) {
                   object = open();
                   return object != nullptr;
               }).value_or(false);
    }

    std::vector<std::string> MonitorIds() override {
        return AskObject<std::vector<std::string>>([](MonitorWallpapers& object) { return object.MonitorIds(); })
            .value_or(std::vector<std::string>{});
    }

    bool SetWallpaper(const std::string& monitorId, const std::string& path) override {
        return AskObject<bool>([=](MonitorWallpapers& object) { return object.SetWallpaper(monitorId, path); })
            .value_or(false);
    }

    std::string Wallpaper(const std::string& monitorId) override {
        return AskObject<std::string>([=](MonitorWallpapers& object) { return object.Wallpaper(monitorId); })
            .value_or(std::string());
    }

    bool SetPosition(bool tiled) override {
        return AskObject<bool>([=](MonitorWallpapers& object) { return object.SetPosition(tiled); }).value_or(false);
    }

private:
    template <typename Result, typename Question>
    std::optional<Result> AskObject(Question question) {
        return Ask<Result>([question = std::move(question)](std::unique_ptr<MonitorWallpapers>& object) {
            return object ? question(*object) : Result{};
        });
    }

    // What the thread gives back: the call's result, or the error it raised.
    template <typename Result>
    struct Answer {
        std::optional<Result> result;
        std::string failure;
    };

    // The answer, or none when the thread gave none within the limit or the
    // call raised; the call's error is written to the log here, on the
    // caller's thread, which the log outlives.
    template <typename Result, typename Question>
    std::optional<Result> Ask(Question question) {
        if (stuck_) return std::nullopt;
        auto answer = std::make_shared<std::promise<Answer<Result>>>();
        std::future<Answer<Result>> future = answer->get_future();
        {
            std::lock_guard lock(queue_->mutex);
            queue_->tasks.push_back([answer, question = std::move(question)](std::unique_ptr<MonitorWallpapers>& object) {
                Answer<Result> given;
                try {
                    given.result = question(object);
                } catch (const std::exception& error) {
                    given.failure = error.what();
                } catch (...) {
                    given.failure = "an unknown error";
                }
                answer->set_value(std::move(given));
            });
        }
        queue_->wake.notify_one();
        if (!ReadyInTime(future)) {
            stuck_ = true;
            return std::nullopt;
        }
        Answer<Result> given = future.get();
        if (!given.failure.empty()) log_.Write("The desktop's per-monitor wallpaper object failed: " + given.failure);
        return std::move(given.result);
    }

    template <typename Value>
    bool ReadyInTime(std::future<Value>& future) {
        const auto deadline = std::chrono::steady_clock::now() + limit_;
        for (;;) {
            if (future.wait_for(std::min(kWaitSlice, limit_)) == std::future_status::ready) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            if (whileWaiting_) whileWaiting_();
        }
    }

    std::shared_ptr<TaskQueue> queue_;
    std::thread thread_;
    std::chrono::milliseconds limit_;
    ProgramLog& log_;
    std::function<void()> whileWaiting_;
    bool stuck_ = false;
};

}  // namespace

std::unique_ptr<MonitorWallpapers> OpenBoundedMonitorWallpapers(
    std::function<std::unique_ptr<MonitorWallpapers>()> open, std::chrono::milliseconds limit, ProgramLog& log,
    std::function<void()> whileWaiting) {
    auto queue = std::make_shared<TaskQueue>();
    std::thread thread;
    try {
        thread = StartWorkerThread([queue] { Serve(queue); });
    } catch (const std::system_error&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    auto wallpapers = std::make_unique<BoundedMonitorWallpapers>(queue, std::move(thread), limit, log,
                                                                 std::move(whileWaiting));
    if (!wallpapers->Open(std::move(open))) return nullptr;
    return wallpapers;
}

}  // namespace orvane
