#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "desktop/desktop_services.h"

namespace orvane {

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

// What a per-monitor object saw, shared with the test: it may outlive the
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

// A per-monitor object that knows `ids`, accepts everything and holds the
// call named `stallsAt` ("ids", "wallpaper", "get", "position") at `gate`,
// as an Explorer that does not answer. It touches only what it shares.
class StallingMonitorWallpapers : public MonitorWallpapers {
public:
    StallingMonitorWallpapers(std::vector<std::string> ids, std::string stallsAt, std::shared_ptr<Gate> gate,
                              std::shared_ptr<ObjectRecord> record)
        : ids_(std::move(ids)), stallsAt_(std::move(stallsAt)), gate_(std::move(gate)), record_(std::move(record)) {
        std::lock_guard lock(record_->mutex);
        record_->madeOn = std::this_thread::get_id();
    }
    ~StallingMonitorWallpapers() override {
        std::lock_guard lock(record_->mutex);
        record_->destroyedOn = std::this_thread::get_id();
    }

    std::vector<std::string> MonitorIds() override {
        Step("ids");
        return ids_;
    }
    bool SetWallpaper(const std::string& monitorId, const std::string& path) override {
        Step("wallpaper");
        record_->Note("wallpaper:" + monitorId + ":" + path);
        return true;
    }
    std::string Wallpaper(const std::string& monitorId) override {
        Step("get");
        return "shown-on-" + monitorId;
    }
    bool SetPosition(bool tiled) override {
        Step("position");
        return tiled;
    }

private:
    void Step(const std::string& step) {
        record_->Note(step);
        if (step == stallsAt_) gate_->Wait();
    }

    std::vector<std::string> ids_;
    std::string stallsAt_;
    std::shared_ptr<Gate> gate_;
    std::shared_ptr<ObjectRecord> record_;
};

}  // namespace orvane
