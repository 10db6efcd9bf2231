#include "win32/commands/running_copy_win32.h"

#include <string>
#include <vector>

#include "win32/commands/switch_requests.h"

namespace orvane {
namespace {

// A copy running already has shown its window by then, or is starting; one
// this start made loads its settings and its window first.
constexpr DWORD kWaitForRunningWindowMs = 5000;
constexpr DWORD kWaitForStartedWindowMs = 20000;
// The answer of a window whose loop runs comes at once; a hung one is not
// waited for (SMTO_ABORTIFHUNG).
constexpr UINT kAnswerWaitMs = 5000;
constexpr DWORD kPollMs = 100;

std::wstring ProgramPath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

bool Answers(HWND window, UINT message, WPARAM wParam, DWORD_PTR& result) {
    return SendMessageTimeoutW(window, message, wParam, 0, SMTO_ABORTIFHUNG | SMTO_ERRORONEXIT, kAnswerWaitMs,
                               &result) != 0;
}

}  // namespace

// An ordinary start of the same program, with no switch, that outlives this
// one: out of this process's job when the job lets it (a scheduled task's
// job ends with the task).
bool RunningCopyWin32::Start() {
    const std::wstring path = ProgramPath();
    if (path.empty()) return false;
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    instance_.Release();
    bool created = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                  CREATE_BREAKAWAY_FROM_JOB, nullptr, nullptr, &startup, &process);
    if (!created && GetLastError() == ERROR_ACCESS_DENIED)
        created = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process);
    if (!created) return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    started_ = true;
    return true;
}

// WM_NULL until it answers: the window of a copy just started exists
// before its loop runs, and a request must not be sent twice.
HWND RunningCopyWin32::AnsweringWindow() {
    const DWORD bound = started_ ? kWaitForStartedWindowMs : kWaitForRunningWindowMs;
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD waited = GetTickCount() - start;
        if (waited >= bound) return nullptr;
        const HWND window = instance_.FirstInstanceWindow(bound - waited);
        DWORD_PTR ignored = 0;
        if (window && Answers(window, WM_NULL, 0, ignored)) return window;
        if (!started_) return nullptr;
        Sleep(kPollMs);
    }
}

std::optional<CommandAnswer> RunningCopyWin32::Send(Switch command) {
    const HWND window = AnsweringWindow();
    if (!window) return std::nullopt;
    // The options window may come to the front: a background process may
    // not bring itself there.
    if (command == Switch::Show) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        AllowSetForegroundWindow(process);
    }
    DWORD_PTR result = 0;
    if (!Answers(window, SwitchRequestMessage(), WPARAM(command), result)) return std::nullopt;
    switch (CommandAnswer(result)) {
    case CommandAnswer::Done:
    case CommandAnswer::NoPictures:
    case CommandAnswer::NoPreviousWallpaper:
    case CommandAnswer::BoxOpen: return CommandAnswer(result);
    case CommandAnswer::NotUnderstood: break;
    }
    return CommandAnswer::NotUnderstood;
}

}  // namespace orvane
