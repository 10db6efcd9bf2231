#include "desktop/bounded_monitor_wallpapers.h"

#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "desktop/bounded_calls.h"

namespace orvane {
namespace {

class BoundedMonitorWallpapers : public MonitorWallpapers {
public:
    BoundedMonitorWallpapers(std::chrono::milliseconds limit, ProgramLog& log, std::function<void()> whileWaiting)
        : object_(limit, std::move(whileWaiting)), log_(log) {}

    bool Open(std::function<std::unique_ptr<MonitorWallpapers>()> open) {
        return Given(object_.Open(std::move(open)), false);
    }

    std::vector<std::string> MonitorIds() override {
        return Given(object_.Ask<std::vector<std::string>>([](MonitorWallpapers& object) { return object.MonitorIds(); }),
                     {});
    }

    bool SetWallpaper(const std::string& monitorId, const std::string& path) override {
        return Given(
            object_.Ask<bool>([=](MonitorWallpapers& object) { return object.SetWallpaper(monitorId, path); }), false);
    }

    std::string Wallpaper(const std::string& monitorId) override {
        return Given(
            object_.Ask<std::string>([=](MonitorWallpapers& object) { return object.Wallpaper(monitorId); }), {});
    }

    bool SetPosition(bool tiled) override {
        return Given(object_.Ask<bool>([=](MonitorWallpapers& object) { return object.SetPosition(tiled); }), false);
    }

private:
    // The answer, or `refusal` when the thread gave none within the limit
    // or the call raised; the call's error is written to the log here, on
    // the caller's thread, which the log outlives.
    template <typename Result>
    Result Given(BoundedObject<MonitorWallpapers>::Answer<Result> answer, Result refusal) {
        if (answer.outcome == BoundedCalls::Outcome::Raised)
            log_.Write("The desktop's per-monitor wallpaper object failed: " + answer.failure);
        return answer.Answered() ? std::move(answer.result) : std::move(refusal);
    }

    BoundedObject<MonitorWallpapers> object_;
    ProgramLog& log_;
};

}  // namespace

std::unique_ptr<MonitorWallpapers> OpenBoundedMonitorWallpapers(
    std::function<std::unique_ptr<MonitorWallpapers>()> open, std::chrono::milliseconds limit, ProgramLog& log,
    std::function<void()> whileWaiting) {
    std::unique_ptr<BoundedMonitorWallpapers> wallpapers;
    try {
        wallpapers = std::make_unique<BoundedMonitorWallpapers>(limit, log, std::move(whileWaiting));
    } catch (const std::system_error&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (!wallpapers->Open(std::move(open))) return nullptr;
    return wallpapers;
}

}  // namespace orvane
