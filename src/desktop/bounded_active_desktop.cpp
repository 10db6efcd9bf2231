#include "desktop/bounded_active_desktop.h"

#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "desktop/bounded_calls.h"

namespace orvane {
namespace {

class BoundedActiveDesktop : public ActiveDesktop {
public:
    BoundedActiveDesktop(std::chrono::milliseconds limit, std::function<void()> whileWaiting)
        : object_(limit, std::move(whileWaiting)), limit_(limit) {}

    void Open(std::function<std::unique_ptr<ActiveDesktop>()> open) { Given(object_.Open(std::move(open))); }

    bool SetWallpaper(const std::string& path) override {
        return Given(object_.Ask<bool>([=](ActiveDesktop& shell) { return shell.SetWallpaper(path); }));
    }

    bool SetWallpaperOptions(bool tiled) override {
        return Given(object_.Ask<bool>([=](ActiveDesktop& shell) { return shell.SetWallpaperOptions(tiled); }));
    }

    bool ApplyChanges() override {
        return Given(object_.Ask<bool>([](ActiveDesktop& shell) { return shell.ApplyChanges(); }));
    }

private:
    bool Given(const BoundedObject<ActiveDesktop>::Answer<bool>& answer) {
        switch (answer.outcome) {
        case BoundedCalls::Outcome::Answered: return answer.result;
        case BoundedCalls::Outcome::Raised: throw Error(answer.failure);
        case BoundedCalls::Outcome::RanOut: break;
        }
        throw ShellRanOut("The Active Desktop gave no answer within " + std::to_string(limit_.count()) + " ms");
    }

    BoundedObject<ActiveDesktop> object_;
    std::chrono::milliseconds limit_;
};

}  // namespace

std::unique_ptr<ActiveDesktop> OpenBoundedActiveDesktop(std::function<std::unique_ptr<ActiveDesktop>()> open,
                                                        std::chrono::milliseconds limit,
                                                        std::function<void()> whileWaiting) {
    std::unique_ptr<BoundedActiveDesktop> shell;
    try {
        shell = std::make_unique<BoundedActiveDesktop>(limit, std::move(whileWaiting));
    } catch (const std::system_error& error) {
        throw Error("Can't reach the Active Desktop: no thread for it: " + std::string(error.what()));
    } catch (const std::bad_alloc&) {
        throw Error("Can't reach the Active Desktop: no thread for it: out of memory");
    }
    shell->Open(std::move(open));
    return shell;
}

}  // namespace orvane
