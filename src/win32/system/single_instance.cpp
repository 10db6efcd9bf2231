#include "win32/system/single_instance.h"

#include <sddl.h>

#include <string>
#include <vector>

#include "win32/ui/main_window.h"

namespace orvane {
namespace {

constexpr const wchar_t* kMutexPrefix = L"Local\\Brenhault.Orvane.SingleInstance.";
constexpr DWORD kWaitForFirstWindowMs = 5000;
constexpr DWORD kPollMs = 100;

// The SID of the account the process runs as, as text ("S-1-5-21-..."), or
// "" when it cannot be had (another account's process, a protected one).
std::wstring AccountOf(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
    const CloseHandlePtr ownedToken(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size < sizeof(TOKEN_USER)) return {};
    std::vector<unsigned char> buffer(size);
    if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return {};
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid, &text)) return {};
    const LocalFreePtr<wchar_t> owned(text);
    return text;
}

std::wstring AccountOfWindow(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const CloseHandlePtr process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    return process ? AccountOf(process.get()) : std::wstring();
}

// The main window of this account's running copy; a copy of another
// account in the same session (Run as a different user) is not it.
HWND OwnAccountsMainWindow(const std::wstring& account) {
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, kMainWindowClassName, nullptr));)
        if (account.empty() || AccountOfWindow(window) == account) return window;
    return nullptr;
}

}  // namespace

// The name holds the account's SID: the session's namespace alone would let
// a copy started under another account in this session (Run as a different
// user, an installer's account) stop this user's own start. A mutex made by
// an elevated copy cannot be opened by an ordinary one: access denied means
// that another copy of this account runs too.
SingleInstance::SingleInstance() : account_(AccountOf(GetCurrentProcess())) {
    mutex_.reset(CreateMutexW(nullptr, FALSE, (kMutexPrefix + account_).c_str()));
    const DWORD error = GetLastError();
    first_ = !(error == ERROR_ALREADY_EXISTS || (!mutex_ && error == ERROR_ACCESS_DENIED));
}

HWND SingleInstance::FirstInstanceWindow(DWORD waitMs) const {
    HWND window = nullptr;
    for (DWORD waited = 0; !(window = OwnAccountsMainWindow(account_)) && waited < waitMs; waited += kPollMs)
        Sleep(kPollMs);
    return window;
}

void SingleInstance::Release() {
    mutex_.reset();
    first_ = false;
}

void SingleInstance::ShowFirstInstance() const {
    const HWND window = FirstInstanceWindow(kWaitForFirstWindowMs);
    if (!window) return;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);
    PostMessageW(window, ShowMainWindowMessage(), 0, 0);
}

UINT ShowMainWindowMessage() {
    static const UINT message = RegisterWindowMessageW(L"Brenhault.Orvane.ShowMainWindow");
    return message;
}

// Only the show request: the quit request keeps the default filter, which
// lets it in from a process of this one's integrity level or higher (the
// installers) and keeps it from a low-integrity or AppContainer process.
void AcceptShowMainWindowMessage(HWND mainWindow) {
    ChangeWindowMessageFilterEx(mainWindow, ShowMainWindowMessage(), MSGFLT_ALLOW, nullptr);
}

UINT QuitRequestMessage() {
    static const UINT message = RegisterWindowMessageW(L"OrvaneQuitRequest");
    return message;
}

}  // namespace orvane
