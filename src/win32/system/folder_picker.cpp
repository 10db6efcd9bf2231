#include "win32/system/folder_picker.h"

#include <windows.h>
#include <shlobj.h>

#include "win32/base/handles.h"
#include "win32/base/utf.h"

namespace orvane {
namespace {

struct BrowseSetup {
    std::wstring caption;
    std::wstring selection;
};

// Titles the dialog, centres it on the screen and preselects the folder.
int CALLBACK OnBrowseEvent(HWND dialog, UINT message, LPARAM, LPARAM data) {
    if (message != BFFM_INITIALIZED) return 0;
    const auto& setup = *reinterpret_cast<const BrowseSetup*>(data);
    SetWindowTextW(dialog, setup.caption.c_str());
    RECT frame{};
    GetWindowRect(dialog, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (!setup.selection.empty())
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(setup.selection.c_str()));
    return 0;
}

using ItemList = CoTaskMemFreePtr<ITEMIDLIST>;

}  // namespace

std::optional<std::string> FolderPickerWin32::Browse(const std::string& caption, const std::string& title,
                                                     const std::string& selection) {
    BrowseSetup setup{WideFromUtf8(caption), WideFromUtf8(selection)};
    const std::wstring prompt = WideFromUtf8(title);
    ITEMIDLIST* drivesRaw = nullptr;
    SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drivesRaw);
    const ItemList drives(drivesRaw);

    BROWSEINFOW info{};
    info.hwndOwner = GetActiveWindow();
    info.pidlRoot = drives.get();
    info.lpszTitle = prompt.c_str();
    info.lpfn = OnBrowseEvent;
    info.lParam = reinterpret_cast<LPARAM>(&setup);
    const ItemList chosen(SHBrowseForFolderW(&info));
    if (!chosen) return std::nullopt;
    wchar_t path[MAX_PATH] = {};
    if (!SHGetPathFromIDListW(chosen.get(), path)) return std::string();
    return Utf8FromWide(path);
}

}  // namespace orvane
