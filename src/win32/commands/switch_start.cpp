#include "win32/commands/switch_start.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "app/commands/command_line_run.h"
#include "win32/base/handles.h"
#include "win32/base/utf.h"
#include "win32/commands/running_copy_win32.h"
#include "win32/system/user_locale.h"

namespace orvane {
namespace {

std::vector<std::string> SwitchWords() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) return {};
    const LocalFreePtr<wchar_t*> owned(words);
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i) result.push_back(Utf8FromWide(words[i]));
    return result;
}

bool IsUsable(HANDLE handle) { return handle && handle != INVALID_HANDLE_VALUE; }

// A GUI program has standard handles only when its parent redirected them
// (a pipe, a file); otherwise it writes to the console of the window it
// was started from, if any (cmd.exe does not wait for a GUI program, so
// the line may come after its prompt).
bool WriteToConsole(DWORD standard, const std::string& text) {
    const HANDLE inherited = GetStdHandle(standard);
    if (IsUsable(inherited) && GetFileType(inherited) != FILE_TYPE_CHAR) {
        DWORD written = 0;
        return WriteFile(inherited, text.data(), DWORD(text.size()), &written, nullptr) != 0;
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return false;
    const CloseHandlePtr console(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
    if (!IsUsable(console.get())) return false;
    // The prompt cmd.exe wrote meanwhile is left on its line.
    const std::wstring wide = L"\r\n" + WideFromUtf8(text);
    DWORD written = 0;
    return WriteConsoleW(console.get(), wide.data(), DWORD(wide.size()), &written, nullptr) != 0;
}

void TellUser(const CommandLineOutcome& outcome) {
    if (outcome.message.empty()) return;
    if (outcome.isHelp) {
        if (!WriteToConsole(STD_OUTPUT_HANDLE, outcome.message + "\n"))
            MessageBoxW(nullptr, WideFromUtf8(outcome.message).c_str(), L"Orvane", MB_OK | MB_ICONINFORMATION);
        return;
    }
    WriteToConsole(STD_ERROR_HANDLE, outcome.message + "\n");
}

}  // namespace

std::optional<int> RunSwitchStart() {
    const ParsedCommandLine parsed = ParseCommandLine(SwitchWords());
    if (parsed.kind == ParsedCommandLine::Kind::None) return std::nullopt;
    Texts texts;
    UserLocaleWin32 locale;
    texts.SelectLanguage(locale.UserDefaultLanguage());
    SingleInstance instance;
    RunningCopyWin32 copy(instance);
    const CommandLineOutcome outcome = RunCommandLine(parsed, copy, texts);
    TellUser(outcome);
    return outcome.exitCode;
}

}  // namespace orvane
