#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop_services.h"
#include "fakes/stalling_gate.h"

namespace orvane {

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
