#include "platform/win32/monitor_wallpapers_win32.h"

#include <windows.h>
#include <shobjidl.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/utf.h"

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

class MonitorWallpapersWin32 : public MonitorWallpapers {
public:
    explicit MonitorWallpapersWin32(DesktopWallpaperPointer shell) : shell_(std::move(shell)) {}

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

    DesktopWallpaperPointer shell_;
};

}  // namespace

std::unique_ptr<MonitorWallpapers> OpenMonitorWallpapersWin32() {
    void* object = nullptr;
    const HRESULT result =
        CoCreateInstance(CLSID_DesktopWallpaper, nullptr, CLSCTX_ALL, IID_IDesktopWallpaper, &object);
    if (FAILED(result) || object == nullptr) return nullptr;
    return std::make_unique<MonitorWallpapersWin32>(DesktopWallpaperPointer(static_cast<IDesktopWallpaper*>(object)));
}

}  // namespace orvane
