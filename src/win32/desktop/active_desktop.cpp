#include "win32/desktop/active_desktop.h"

#include <windows.h>
// IActiveDesktop is declared only after the Internet types.
#include <wininet.h>
#include <shlobj.h>
#include <shlguid.h>

#include <utility>

#include "base/error.h"
#include "desktop/bounded_active_desktop.h"
#include "win32/base/handles.h"
#include "win32/base/system_error.h"
#include "win32/base/utf.h"
#include "win32/desktop/explorer_calls.h"

namespace orvane {
namespace {

constexpr DWORD kApplyAllForced = AD_APPLY_ALL | AD_APPLY_FORCE;

struct ReleaseDeleter {
    void operator()(IUnknown* object) const { object->Release(); }
};
using ActiveDesktopPointer = std::unique_ptr<IActiveDesktop, ReleaseDeleter>;

// Made, used and destroyed on the thread that owns it, whose COM it keeps
// for as long as it lives: the apartment outlives the object.
class ActiveDesktopWin32 : public ActiveDesktop {
public:
    ActiveDesktopWin32(std::unique_ptr<ComInitialization> com, ActiveDesktopPointer shell)
        : com_(std::move(com)), shell_(std::move(shell)) {}

    bool SetWallpaper(const std::string& path) override {
        return SUCCEEDED(shell_->SetWallpaper(WideFromUtf8(path).c_str(), 0));
    }

    bool SetWallpaperOptions(bool tiled) override {
        WALLPAPEROPT options{};
        options.dwSize = sizeof options;
        options.dwStyle = tiled ? WPSTYLE_TILE : WPSTYLE_CENTER;
        return SUCCEEDED(shell_->SetWallpaperOptions(&options, 0));
    }

    bool ApplyChanges() override { return SUCCEEDED(shell_->ApplyChanges(kApplyAllForced)); }

private:
    std::unique_ptr<ComInitialization> com_;
    ActiveDesktopPointer shell_;
};

// A single-threaded apartment: the class is registered as apartment
// threaded, and from a multithreaded one COM would make it in another
// apartment and hand out a proxy for an interface it has no marshalling
// for. The thread lives for one change only, so its waits between calls
// (which pump no messages) are short; inside a call into Explorer, COM
// pumps them itself.
std::unique_ptr<ActiveDesktop> OpenOnThisThread() {
    auto com = std::make_unique<ComInitialization>(COINIT_APARTMENTTHREADED);
    if (!com->Succeeded())
        throw Error("Can't reach the Active Desktop: " + FailedComCallText("CoInitializeEx", com->Result()));
    void* object = nullptr;
    const HRESULT result = CoCreateInstance(CLSID_ActiveDesktop, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                            IID_IActiveDesktop, &object);
    if (FAILED(result) || object == nullptr)
        throw Error("Can't reach the Active Desktop: " + FailedComCallText("CoCreateInstance", result));
    ActiveDesktopPointer shell(static_cast<IActiveDesktop*>(object));
    return std::make_unique<ActiveDesktopWin32>(std::move(com), std::move(shell));
}

// The repaints are timers of the window's thread, which calls here.
class RepaintingAfterApply : public ActiveDesktop {
public:
    explicit RepaintingAfterApply(std::unique_ptr<ActiveDesktop> shell) : shell_(std::move(shell)) {}
    bool SetWallpaper(const std::string& path) override { return shell_->SetWallpaper(path); }
    bool SetWallpaperOptions(bool tiled) override { return shell_->SetWallpaperOptions(tiled); }
    bool ApplyChanges() override {
        const bool applied = shell_->ApplyChanges();
        RepaintOwnWindowsAfterTheDesktop();
        return applied;
    }

private:
    std::unique_ptr<ActiveDesktop> shell_;
};

}  // namespace

std::unique_ptr<ActiveDesktop> OpenActiveDesktopWin32() {
    return std::make_unique<RepaintingAfterApply>(
        OpenBoundedActiveDesktop(OpenOnThisThread, kExplorerCallLimit, TakeSentMessages));
}

}  // namespace orvane
