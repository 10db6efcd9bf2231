// long-run-helper: drives and measures the program from outside for
// bench/long-run.sh, on the Wine virtual desktop DESKTOP.
//
//   long-run-helper DESKTOP stats EXE          one line of the process's memory, handles and GUI objects
//   long-run-helper DESKTOP windows EXE        "visible|hidden<TAB>class<TAB>title" of each top-level
//                                              window of EXE
//   long-run-helper DESKTOP change PREFIX N WALLPAPER
//                                              N changes by F8, each sent to the window whose title
//                                              starts with PREFIX and waited for: the program composes
//                                              aside, so a change is over once WALLPAPER (its file) is
//                                              written anew
// EXE is the program's file name (e.g. orvane.exe).

#include <windows.h>
#include <psapi.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "win32/base/utf.h"

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

DWORD ProcessId(const std::wstring& exe) {
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.get() == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        if (lstrcmpiW(entry.szExeFile, exe.c_str()) == 0) return entry.th32ProcessID;
    return 0;
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

int Stats(const std::wstring& exe) {
    const DWORD id = ProcessId(exe);
    UniqueHandle process(id ? OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id) : nullptr);
    if (!process) {
        std::fprintf(stderr, "long-run-helper: no process %s\n", orvane::Utf8FromWide(exe).c_str());
        return 1;
    }
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.get(), &memory, sizeof memory);
    DWORD handles = 0;
    GetProcessHandleCount(process.get(), &handles);
    std::printf("pagefile_kib=%llu working_set_kib=%llu peak_working_set_kib=%llu handles=%lu gdi=%lu user=%lu\n",
                static_cast<unsigned long long>(memory.PagefileUsage / 1024),
                static_cast<unsigned long long>(memory.WorkingSetSize / 1024),
                static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024), handles,
                GetGuiResources(process.get(), GR_GDIOBJECTS), GetGuiResources(process.get(), GR_USEROBJECTS));
    return 0;
}

int Windows(const std::wstring& exe) {
    const DWORD id = ProcessId(exe);
    int count = 0;
    for (HWND window : TopLevelWindows()) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != id) continue;
        wchar_t className[256] = {};
        GetClassNameW(window, className, 256);
        std::printf("%s\t%s\t%s\n", IsWindowVisible(window) ? "visible" : "hidden",
                    orvane::Utf8FromWide(className).c_str(), orvane::Utf8FromWide(TextOf(window)).c_str());
        ++count;
    }
    return count > 0 ? 0 : 1;
}

// When the file was last written, 0 when it cannot be read.
uint64_t LastWritten(const std::wstring& file) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// Waits up to a minute for `file` to be written after `before`.
bool WrittenAfter(const std::wstring& file, uint64_t before) {
    for (int waited = 0; waited < 60000; waited += 5) {
        if (LastWritten(file) != before) return true;
        Sleep(5);
    }
    return false;
}

int Change(const std::wstring& prefix, int count, const std::wstring& wallpaper) {
    HWND target = nullptr;
    for (HWND window : TopLevelWindows())
        if (TextOf(window).rfind(prefix, 0) == 0) target = window;
    const ATOM f8 = GlobalFindAtomW(L"HotkeyF8");
    if (!target || !f8) {
        std::fprintf(stderr, "long-run-helper: no window or no F8 hot key\n");
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        const uint64_t before = LastWritten(wallpaper);
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(target, WM_HOTKEY, f8, MAKELPARAM(0, VK_F8), SMTO_NORMAL, 60000, &result) ||
            !WrittenAfter(wallpaper, before)) {
            std::fprintf(stderr, "long-run-helper: change %d did not come back within a minute\n", i + 1);
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::wstring> args(argv + 1, argv + argc);
    LocalFree(argv);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: long-run-helper DESKTOP stats|windows EXE | DESKTOP change PREFIX N WALLPAPER\n");
        return 2;
    }
    HDESK desktop = OpenDesktopW(args[0].c_str(), 0, FALSE, GENERIC_ALL);
    if (!desktop || !SetThreadDesktop(desktop)) {
        std::fprintf(stderr, "long-run-helper: cannot use the desktop\n");
        return 2;
    }
    if (args[1] == L"stats") return Stats(args[2]);
    if (args[1] == L"windows") return Windows(args[2]);
    if (args[1] == L"change" && args.size() == 5) return Change(args[2], _wtoi(args[3].c_str()), args[4]);
    return 2;
}
