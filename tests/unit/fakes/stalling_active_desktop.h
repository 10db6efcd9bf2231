#pragma once

#include <memory>
#include <string>
#include <thread>

#include "desktop/desktop_services.h"
#include "fakes/stalling_gate.h"

namespace orvane {

// An Active Desktop that accepts everything and holds the call named
// `stallsAt` ("wallpaper", "options", "apply") at `gate`, as an Explorer
// that does not answer. It touches only what it shares.
class StallingActiveDesktop : public ActiveDesktop {
public:
    StallingActiveDesktop(std::string stallsAt, std::shared_ptr<Gate> gate, std::shared_ptr<ObjectRecord> record)
        : stallsAt_(std::move(stallsAt)), gate_(std::move(gate)), record_(std::move(record)) {
        std::lock_guard lock(record_->mutex);
        record_->madeOn = std::this_thread::get_id();
    }
    ~StallingActiveDesktop() override {
        std::lock_guard lock(record_->mutex);
        record_->destroyedOn = std::this_thread::get_id();
    }

    bool SetWallpaper(const std::string& path) override { return Step("wallpaper", "wallpaper:" + path); }
    bool SetWallpaperOptions(bool tiled) override {
        return Step("options", tiled ? "options:tile" : "options:center");
    }
    bool ApplyChanges() override { return Step("apply", "apply"); }

private:
    bool Step(const std::string& step, const std::string& call) {
        record_->Note(call);
        if (step == stallsAt_) gate_->Wait();
        return true;
    }

    std::string stallsAt_;
    std::shared_ptr<Gate> gate_;
    std::shared_ptr<ObjectRecord> record_;
};

}  // namespace orvane
