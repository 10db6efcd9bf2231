#include "platform/win32/desktop_services_win32.h"

#include <windows.h>
// IActiveDesktop is declared only after the Internet types.
#include <wininet.h>
#include <shlobj.h>
#include <shlguid.h>
#include <commctrl.h>

#include <memory>

#include "platform/error.h"
#include "platform/win32/system_error.h"

namespace orvane {
namespace {

constexpr DWORD kApplyAllForced = AD_APPLY_ALL | AD_APPLY_FORCE;
constexpr COLORREF kNoColor = CLR_NONE;
constexpr ColorRef kSystemColorFlag = 0x80000000u;

struct ReleaseDeleter {
    void operator()(IUnknown* object) const { object->Release(); }
};
using ActiveDesktopPointer = std::unique_ptr<IActiveDesktop, ReleaseDeleter>;

ActiveDesktopPointer CreateActiveDesktop() {
    void* object = nullptr;
    const HRESULT result = CoCreateInstance(CLSID_ActiveDesktop, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                            IID_IActiveDesktop, &object);
    if (FAILED(result) || object == nullptr)
        throw Error("Can't reach the Active Desktop: " + FailedComCallText("CoCreateInstance", result));
    return ActiveDesktopPointer(static_cast<IActiveDesktop*>(object));
}

// The list view that shows the desktop icons, or null when the shell has
// none (another shell, or none yet).
HWND DesktopIconList() {
    const HWND programManager = FindWindowExW(GetDesktopWindow(), nullptr, L"Progman", L"Program Manager");
    if (!programManager) return nullptr;
    const HWND shellView = FindWindowExW(programManager, nullptr, L"SHELLDLL_DefView", L"");
    if (!shellView) return nullptr;
    return FindWindowExW(shellView, nullptr, L"SysListView32", L"");
}

}  // namespace

void DesktopServicesWin32::ReloadWallpaperSettings() {
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, nullptr, SPIF_SENDCHANGE);
}

bool DesktopServicesWin32::ApplyActiveDesktopChanges() {
    const ActiveDesktopPointer activeDesktop = CreateActiveDesktop();
    return SUCCEEDED(activeDesktop->ApplyChanges(kApplyAllForced));
}

void DesktopServicesWin32::SetIconLabelsTransparent(ColorRef textColor, bool repaint) {
    RECT desktopArea{};
    GetWindowRect(GetDesktopWindow(), &desktopArea);
    const HWND iconList = DesktopIconList();
    if (!iconList) return;
    SendMessageW(iconList, LVM_SETTEXTBKCOLOR, 0, LPARAM(kNoColor));
    SendMessageW(iconList, LVM_SETTEXTCOLOR, 0, LPARAM(textColor));
    if (repaint) InvalidateRect(iconList, &desktopArea, TRUE);
}

void DesktopServicesWin32::SetDesktopBackgroundColor(ColorRef color) {
    const COLORREF value = (color & kSystemColorFlag) ? GetSysColor(int(color & 0xFF)) : COLORREF(color);
    const int element = COLOR_BACKGROUND;
    SetSysColors(1, &element, &value);
}

ColorRef DesktopServicesWin32::DesktopBackgroundColor() { return ColorRef(GetSysColor(COLOR_BACKGROUND)); }

}  // namespace orvane
