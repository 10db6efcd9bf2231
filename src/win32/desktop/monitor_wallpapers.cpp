#include "win32/desktop/monitor_wallpapers.h"

#include <windows.h>
#include <shobjidl.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/bounded_monitor_wallpapers.h"
#include "win32/base/handles.h"
#include "win32/base/utf.h"
#include "win32/desktop/explorer_calls.h"

namespace orvane {
namespace {

struct ReleaseDeleter {
    void operator()(IUnknown* object) const { object->Release(); }
};
using DesktopWallpaperPointer = std::unique_ptr<IDesktopWallpaper, ReleaseDeleter>;

struct TaskMemoryDeleter {
    void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};
using TaskMemoryText = std::unique_ptr<wchar_t, TaskMemoryDeleter>;

// Made, used and destroyed on the thread that owns it, whose COM it keeps
// for as long as it lives: the apartment outlives the object.
class MonitorWallpapersWin32 : public MonitorWallpapers {
public:
    MonitorWallpapersWin32(std::unique_ptr<ComInitialization> com, DesktopWallpaperPointer shell)
        : com_(std::move(com)), shell_(std::move(shell)) {}

    // The count includes monitors that are detached now but still have a
    // wallpaper assigned.
    std::vector<std::string> MonitorIds() override {
        UINT count = 0;
        if (FAILED(shell_->GetMonitorDevicePathCount(&count))) return {};
        std::vector<std::string> ids;
        for (UINT index = 0; index < count; ++index) {
            const std::optional<std::wstring> id = DevicePathAt(index);
            if (id && IsAttached(*id)) ids.push_back(Utf8FromWide(*id));
        }
        return ids;
    }

    bool SetWallpaper(const std::string& monitorId, const std::string& path) override {
        return SUCCEEDED(shell_->SetWallpaper(WideFromUtf8(monitorId).c_str(), WideFromUtf8(path).c_str()));
    }

    std::string Wallpaper(const std::string& monitorId) override {
        LPWSTR path = nullptr;
        const HRESULT result = shell_->GetWallpaper(WideFromUtf8(monitorId).c_str(), &path);
        const TaskMemoryText owned(path);
        if (FAILED(result) || !owned) return {};
        return Utf8FromWide(owned.get());
    }

    // One position for all monitors: the object keeps no position per
    // monitor. S_FALSE (already so) counts as accepted.
    bool SetPosition(bool tiled) override { return SUCCEEDED(shell_->SetPosition(tiled ? DWPOS_TILE : DWPOS_CENTER)); }

private:
    std::optional<std::wstring> DevicePathAt(UINT index) {
        LPWSTR path = nullptr;
        const HRESULT result = shell_->GetMonitorDevicePathAt(index, &path);
        const TaskMemoryText owned(path);
        if (FAILED(result) || !owned) return std::nullopt;
        return std::wstring(owned.get());
    }

    // A detached monitor answers S_FALSE, a success code: only S_OK means
    // attached.
    bool IsAttached(const std::wstring& id) {
        RECT area{};
        return shell_->GetMonitorRECT(id.c_str(), &area) == S_OK;
    }

    std::unique_ptr<ComInitialization> com_;
    DesktopWallpaperPointer shell_;
};

// A multithreaded apartment: the thread waits for its next call without
// pumping messages, which a single-threaded one would have to do; the
// object lives in Explorer and is reached through a proxy either way.
std::unique_ptr<MonitorWallpapers> OpenOnThisThread() {
    auto com = std::make_unique<ComInitialization>(COINIT_MULTITHREADED);
    if (!com->Succeeded()) return nullptr;
    void* object = nullptr;
    const HRESULT result =
        CoCreateInstance(CLSID_DesktopWallpaper, nullptr, CLSCTX_ALL, IID_IDesktopWallpaper, &object);
    if (FAILED(result) || object == nullptr) return nullptr;
    DesktopWallpaperPointer shell(static_cast<IDesktopWallpaper*>(object));
    return std::make_unique<MonitorWallpapersWin32>(std::move(com), std::move(shell));
}

}  // namespace

std::unique_ptr<MonitorWallpapers> OpenMonitorWallpapersWin32(ProgramLog& log) {
    return OpenBoundedMonitorWallpapers(OpenOnThisThread, kExplorerCallLimit, log, TakeSentMessages);
}

}  // namespace orvane
