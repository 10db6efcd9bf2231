#include "win32/help/help.h"

#include <shellapi.h>
#include <shlobj.h>

#include <array>
#include <optional>

#include "help/download_zone.h"
#include "base/error.h"
#include "base/file_io.h"
#include "help/help_pages_place.h"
#include "help/text_popups.h"
#include "win32/help/compiled_help_file.h"
#include "win32/base/utf.h"
#include "win32/system/system_folders.h"

namespace orvane {
namespace {

constexpr const char* kPopupFile = "popups.txt";
// The pages of the help file, the first its default topic.
constexpr std::array<const char*, 4> kHelpPages{"index.html", "index-fr.html", "options.html", "help.css"};

bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

POINT TopLeftOnScreen(HWND control) {
    POINT corner{};
    RECT bounds{};
    if (control && GetWindowRect(control, &bounds))
        corner = POINT{bounds.left, bounds.top};
    else
        GetCursorPos(&corner);
    return corner;
}

std::string LocalAppDataFolder() {
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path))) folder = Utf8FromWide(path);
    CoTaskMemFree(path);
    return folder;
}

// The help viewer refuses to show the pages of a help file marked as
// downloaded from the internet, "Navigation to the webpage was canceled"
// in place of each: the portable zip, extracted without being unblocked
// first, gives such a file, and so does a copy run from a share. The same
// pages are copied out of it to the user's own folder, without the mark,
// and opened in the browser. False when they could not be.
bool ShowPagesOutsideViewer(HWND owner, const std::string& helpFile) {
    const std::string appData = LocalAppDataFolder();
    if (appData.empty()) return false;
    const std::string folder = appData + "\\Orvane\\Help";
    CreateDirectoryW(WideFromUtf8(appData + "\\Orvane").c_str(), nullptr);
    CreateDirectoryW(WideFromUtf8(folder).c_str(), nullptr);
    try {
        for (const char* page : kHelpPages) {
            const std::optional<std::string> content = ReadCompiledHelpFile(helpFile, page);
            if (!content) return false;
            ReplaceFileContent(folder + "\\" + page,
                               std::span(reinterpret_cast<const uint8_t*>(content->data()), content->size()));
        }
    } catch (const Error&) {
        return false;
    }
    const std::wstring index = WideFromUtf8(folder + "\\" + kHelpPages.front());
    return reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", index.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

}  // namespace

void HelpWin32::ShowContents(HWND owner, const std::string& helpFile) {
    if (!IsFile(helpFile)) return;
    const bool onNetworkPath = SystemFoldersWin32().IsNetworkPath(helpFile);
    if (WhereHelpPagesShow(DownloadZone(helpFile), onNetworkPath) == HelpPagesPlace::Browser &&
        ShowPagesOutsideViewer(owner, helpFile))
        return;
    if (viewer_.ShowDefaultTopic(owner, helpFile)) return;
    ShellExecuteW(owner, L"open", WideFromUtf8(helpFile).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void HelpWin32::ShowPopup(HWND owner, const std::string& helpFile, int context, HWND control) {
    if (!IsFile(helpFile)) return;
    const POINT corner = TopLeftOnScreen(control);
    if (viewer_.ShowTextPopup(control ? control : owner, helpFile, kPopupFile, context, corner)) return;
    const std::optional<std::string> popups = ReadCompiledHelpFile(helpFile, kPopupFile);
    if (!popups) return;
    if (const std::optional<std::string> text = TextPopupTopic(*popups, context)) popup_.Show(owner, *text, corner);
}

}  // namespace orvane
