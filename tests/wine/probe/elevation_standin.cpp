// orvane-elevation-standin: the UAC prompt, for the end-to-end tests of an
// install for everyone started by a standard user. Wine has no UAC: its
// ShellExecuteEx runs an .exe with the "runas" verb as it runs it with
// "open", with the caller's token, and looks no verb of .exe files up in the
// registry, nor Image File Execution Options.
//
//   orvane-elevation-standin FOLDER accept|decline|watch INSTALLER [ARGS...]
//
// Starts INSTALLER with the token Explorer gives a UAC administrator's
// programs: this one's with the Administrators group for deny only. The
// installer and what it starts are debugged, so that each process they start
// is seen before it runs any code. The installer started again (its "runas"
// start) is held there, never to run with that token:
//   accept   its command line runs instead with this program's own token, as
//            the prompt's "Yes" runs it, waited for; the held copy then ends
//            with that one's exit status
//   decline  the held copy ends with ERROR_CANCELLED, having run nothing
//   watch    the installer runs with this program's own token (one started
//            elevated), and what it starts is only recorded
// Written into FOLDER: elevation-request.txt (the command line asked for),
// before-*.reg and after-*.reg (the account's keys the installer may write,
// around the elevated run), started.txt (every process the installer's
// tree started, and with which token) and exit.txt (the installer's exit
// status). The program exits with the installer's exit status.

#include <windows.h>
#include <shellapi.h>
#include <winternl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kCancelled = ERROR_CANCELLED;

enum class Answer { accept, decline, watch };

struct Options {
    std::wstring folder;
    Answer answer = Answer::decline;
    std::wstring commandLine;
};

class Handle {
public:
    explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    HANDLE* out() { return &handle_; }

private:
    HANDLE handle_;
};

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

void Append(const Options& options, const wchar_t* file, const std::wstring& line) {
    FILE* stream = _wfopen((options.folder + L"\\" + file).c_str(), L"ab");
    if (!stream) return;
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    std::fprintf(stream, "%s\n", utf8.c_str());
    std::fclose(stream);
}

// Runs a command line with this program's token and waits for it.
DWORD RunAndWait(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return GetLastError();
    Handle processHandle(process.hProcess);
    Handle threadHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    return status;
}

// The keys of the account's profile that an installer for everyone could
// write by mistake.
void Snapshot(const Options& options, const wchar_t* when) {
    const std::pair<const wchar_t*, const wchar_t*> keys[] = {
        {L"settings", L"HKCU\\Software\\Brenhault"},
        {L"run", L"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"},
        {L"uninstall", L"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvane"},
    };
    for (const auto& [name, key] : keys) {
        const std::wstring file = options.folder + L"\\" + when + L"-" + name + L".reg";
        DeleteFileW(file.c_str());
        RunAndWait(L"reg.exe export " + Quoted(key) + L" " + Quoted(file) + L" /y");
    }
}

// The command line of a process that has not run yet, from its parameters.
std::wstring CommandLineOf(HANDLE process) {
    PROCESS_BASIC_INFORMATION basic{};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) return L"";
    PEB peb{};
    RTL_USER_PROCESS_PARAMETERS parameters{};
    if (!ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof peb, nullptr) ||
        !ReadProcessMemory(process, peb.ProcessParameters, &parameters, sizeof parameters, nullptr))
        return L"";
    std::wstring line(parameters.CommandLine.Length / sizeof(wchar_t), L'\0');
    if (!ReadProcessMemory(process, parameters.CommandLine.Buffer, line.data(), parameters.CommandLine.Length,
                           nullptr))
        return L"";
    return line;
}

bool TokenIsAdministrator(HANDLE process) {
    Handle token;
    if (!OpenProcessToken(process, TOKEN_QUERY | TOKEN_DUPLICATE, token.out())) return false;
    Handle impersonation;
    if (!DuplicateToken(token.get(), SecurityIdentification, impersonation.out())) return false;
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                             0, &administrators);
    BOOL member = FALSE;
    CheckTokenMembership(impersonation.get(), administrators, &member);
    FreeSid(administrators);
    return member;
}

// This program's token, the Administrators group for deny only.
HANDLE FilteredToken() {
    Handle own;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, own.out())) return nullptr;
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                             0, &administrators);
    SID_AND_ATTRIBUTES disabled{administrators, 0};
    HANDLE filtered = nullptr;
    if (!CreateRestrictedToken(own.get(), 0, 1, &disabled, 0, nullptr, 0, nullptr, &filtered)) filtered = nullptr;
    FreeSid(administrators);
    return filtered;
}

// The installer started again: the prompt's answer, given while it is held.
void AnswerElevation(const Options& options, HANDLE heldProcess, const std::wstring& commandLine) {
    Append(options, L"elevation-request.txt", commandLine);
    if (options.answer == Answer::decline) {
        TerminateProcess(heldProcess, kCancelled);
        return;
    }
    Snapshot(options, L"before");
    const DWORD status = RunAndWait(commandLine);
    Snapshot(options, L"after");
    Append(options, L"elevated-exit.txt", std::to_wstring(status));
    TerminateProcess(heldProcess, status);
}

bool SameProgram(const std::wstring& commandLine, const std::wstring& installerLine) {
    const auto program = [](const std::wstring& line) {
        const bool quoted = line.front() == L'"';
        std::wstring name = line.substr(quoted ? 1 : 0, line.find(quoted ? L'"' : L' ', 1) - (quoted ? 1 : 0));
        for (wchar_t& c : name) c = towlower(c);
        return name;
    };
    return !commandLine.empty() && program(commandLine) == program(installerLine);
}

DWORD DebugInstallerTree(const Options& options, DWORD installerId) {
    std::vector<DWORD> detachLater;
    DWORD installerStatus = 1;
    for (;;) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, INFINITE)) return GetLastError();
        DWORD continueStatus = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
            case CREATE_PROCESS_DEBUG_EVENT: {
                const HANDLE process = event.u.CreateProcessInfo.hProcess;
                const std::wstring line = CommandLineOf(process);
                Append(options, L"started.txt",
                       (TokenIsAdministrator(process) ? L"administrator: " : L"filtered: ") + line);
                if (event.dwProcessId != installerId) {
                    if (options.answer != Answer::watch && SameProgram(line, options.commandLine))
                        AnswerElevation(options, process, line);
                    else
                        detachLater.push_back(event.dwProcessId);
                }
                if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
                break;
            }
            case LOAD_DLL_DEBUG_EVENT:
                if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
                break;
            case EXCEPTION_DEBUG_EVENT:
                if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                    continueStatus = DBG_EXCEPTION_NOT_HANDLED;
                break;
            case EXIT_PROCESS_DEBUG_EVENT:
                if (event.dwProcessId == installerId) installerStatus = event.u.ExitProcess.dwExitCode;
                break;
            default:
                break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continueStatus);
        // Programs the installer started (the program itself) go on undebugged.
        for (DWORD id : detachLater) DebugActiveProcessStop(id);
        detachLater.clear();
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT && event.dwProcessId == installerId)
            return installerStatus;
    }
}

bool ParseOptions(Options& options) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count < 4) return false;
    options.folder = arguments[1];
    const std::wstring answer = arguments[2];
    if (answer == L"accept")
        options.answer = Answer::accept;
    else if (answer == L"decline")
        options.answer = Answer::decline;
    else if (answer == L"watch")
        options.answer = Answer::watch;
    else
        return false;
    options.commandLine = Quoted(arguments[3]);
    for (int i = 4; i < count; ++i) options.commandLine += L" " + std::wstring(arguments[i]);
    LocalFree(arguments);
    return true;
}

}  // namespace

int main() {
    Options options;
    if (!ParseOptions(options)) return 2;
    Handle token(options.answer == Answer::watch ? nullptr : FilteredToken());
    if (options.answer != Answer::watch && !token.get()) return 3;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = options.commandLine;
    const BOOL started =
        token.get() ? CreateProcessAsUserW(token.get(), nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                           DEBUG_PROCESS, nullptr, nullptr, &startup, &process)
                    : CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DEBUG_PROCESS, nullptr,
                                     nullptr, &startup, &process);
    if (!started) return 4;
    Handle processHandle(process.hProcess);
    Handle threadHandle(process.hThread);
    // Ending here leaves whatever still runs (the program started) running.
    DebugSetProcessKillOnExit(FALSE);
    const DWORD status = DebugInstallerTree(options, process.dwProcessId);
    Append(options, L"exit.txt", std::to_wstring(status));
    return static_cast<int>(status);
}
