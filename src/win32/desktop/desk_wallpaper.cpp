#include "win32/desktop/desk_wallpaper.h"

#include <windows.h>

#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "desktop/bounded_calls.h"
#include "win32/base/utf.h"
#include "win32/desktop/explorer_calls.h"

namespace orvane {
namespace {

// The path is always given: a null one makes Windows 8 and later go back to
// the default wallpaper instead of reading "WallPaper".
bool SetDeskWallpaperHere(std::wstring path) {
    return SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, path.data(), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE) != FALSE;
}

}  // namespace

// SPIF_SENDCHANGE broadcasts WM_SETTINGCHANGE as SendMessage does, waiting
// for every top-level window, a hung one too. Explorer sees the broadcast
// as before; only the wait moves off the window's thread. Without a thread
// the call is made here.
bool DeskWallpaperCall::Show(const std::string& path) {
    const std::wstring widePath = WideFromUtf8(path);
    std::unique_ptr<BoundedCalls> calls;
    try {
        calls = std::make_unique<BoundedCalls>(kExplorerCallLimit, TakeSentMessages, nullptr);
    } catch (const std::system_error&) {
        return SetDeskWallpaperHere(widePath);
    } catch (const std::bad_alloc&) {
        return SetDeskWallpaperHere(widePath);
    }
    auto accepted = std::make_shared<bool>(false);
    std::string failure;
    const BoundedCalls::Outcome outcome =
        calls->Run([accepted, widePath] { *accepted = SetDeskWallpaperHere(widePath); }, failure);
    if (outcome == BoundedCalls::Outcome::RanOut) {
        if (!ranOut_)
            log_.Write("The system's wallpaper call gave no answer within " +
                       std::to_string(kExplorerCallLimit.count()) + " ms: a window does not take its broadcast");
        ranOut_ = true;
        return true;
    }
    ranOut_ = false;
    return *accepted;
}

}  // namespace orvane
