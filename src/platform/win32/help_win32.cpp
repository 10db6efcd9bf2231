#include "platform/win32/help_win32.h"

#include <shellapi.h>

#include <optional>

#include "platform/text_popups.h"
#include "platform/win32/compiled_help_file_win32.h"
#include "platform/win32/utf.h"

namespace orvane {
namespace {

constexpr const char* kPopupFile = "popups.txt";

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

}  // namespace

void HelpWin32::ShowContents(HWND owner, const std::string& helpFile) {
    if (!IsFile(helpFile)) return;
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
