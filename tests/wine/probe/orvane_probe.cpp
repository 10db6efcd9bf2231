// orvane-probe: looks at the program's windows from outside, for the
// end-to-end tests: which top-level windows exist, the texts of a window's
// controls, and a click on one of its buttons.
//
//   orvane-probe DESKTOP windows PREFIX     "visible|hidden<TAB>title" of each window whose title starts with PREFIX
//   orvane-probe DESKTOP texts PREFIX       "class<TAB>text" of each control of the first such window
//   orvane-probe DESKTOP click PREFIX TEXT  clicks the control whose text is TEXT
//   orvane-probe DESKTOP help PREFIX TEXT   asks for help on that control, as a click with the
//                                           title bar's help button does (WM_HELP)
//   orvane-probe DESKTOP buttons PREFIX     the title bar buttons the first such window's styles ask
//                                           Windows for, among "menu", "minimize", "maximize" and
//                                           "help" ("?", which Windows leaves out beside the others)
//   orvane-probe DESKTOP context-help PREFIX
//                                           posts the first such window the command the title bar's
//                                           "?" gives (WM_SYSCOMMAND, SC_CONTEXTHELP)
//   orvane-probe DESKTOP settext PREFIX CLASS TEXT
//                                           puts TEXT into the first control of that class (into
//                                           the edit part of a combo box), as typing does
//   orvane-probe DESKTOP process EXE         "<pid> <parent pid> <parent's name, or ->" of the first
//                                           running process named EXE
//   orvane-probe DESKTOP rects PREFIX       "<class>\t<text>\t<visible|hidden>\t<left> <top> <right> <bottom>",
//                                           the screen rectangle of each control of the first such window
//   orvane-probe DESKTOP focus              "<class>\t<text>" of the control that has the keyboard
//                                           focus in the foreground window
//   orvane-probe DESKTOP labels             "<text colour> <text background> <desktop colour>" in hex
//                                           (0x00BBGGRR) of the desktop icons' list view, found
//                                           under "Progman" or a "WorkerW"
//   orvane-probe DESKTOP screen             "<width>x<height>" of the primary screen
//   orvane-probe DESKTOP screen WxH         gives the primary screen that size for this session, as the
//                                           display settings do (every top-level window gets
//                                           WM_DISPLAYCHANGE); exit status 1 when it is refused
//   orvane-probe DESKTOP resume PREFIX      sends the first such window what Windows sends at every
//                                           resume from sleep (WM_POWERBROADCAST,
//                                           PBT_APMRESUMEAUTOMATIC) and prints its answer
//   orvane-probe DESKTOP taskbar-created    sends every top-level window the message a new task bar
//                                           broadcasts ("TaskbarCreated"), as Explorer does when it restarts
//   orvane-probe DESKTOP desktop-colour [BBGGRR]
//                                           prints, or first sets, the desktop's system colour (hex
//                                           0x00BBGGRR) for this session
//   orvane-probe - viewed FILE DOCUMENT    a stand-in viewer: writes DOCUMENT, the file it is given
//                                           to open, to FILE
//   orvane-probe DESKTOP monitors           "primary=<0|1> x=<x> y=<y> width=<w> height=<h> device=<name> id=<id>"
//                                           of each monitor, as the program lists them
//   orvane-probe DESKTOP monitor-wallpapers the id of each attached monitor the per-monitor wallpaper
//                                           object knows, or "unavailable" when it cannot be created
//   orvane-probe DESKTOP display-changed    sends every top-level window what Windows broadcasts once a
//                                           monitor has come or gone or a mode has changed
//                                           (WM_DISPLAYCHANGE: bits per pixel, the primary's size) and
//                                           prints "<bits> <width>x<height> <monitor count>"; Wine sends
//                                           it after ChangeDisplaySettings, not after a change made in
//                                           the X server (xrandr)
//   orvane-probe DESKTOP rows PREFIX        "rows=<count>", "selected=<index, -1 for none>", then "<selected|-><TAB>cell<TAB>cell..." of each of
//                                           the first 200 rows of the first list view of the first such
//                                           window, as a virtual list view gives them (LVM_GETITEMTEXT)
//   orvane-probe DESKTOP hotkeys PREFIX     "0x<code>" of each hot key control of the first such window,
//                                           as HKM_GETHOTKEY gives it (virtual key in the low byte)
//   orvane-probe - keylog FILE SECONDS      a window titled "Orvane probe key log" that takes the focus and
//                                           appends the virtual key of each key press it receives to FILE
//                                           ("0x77"), for SECONDS; run it inside the program's desktop
//   orvane-probe DESKTOP run PROGRAM [ARGS] runs PROGRAM on DESKTOP with the probe's standard handles, waits
//                                           for it and exits with its exit code (125: it could not start)
//   orvane-probe DESKTOP responsive PREFIX SECONDS [WAIT]
//                                           waits up to WAIT seconds (60) for such a window, then sends it WM_NULL every
//                                           50 ms for SECONDS, waiting at most 100 ms for each answer, and
//                                           prints "answers=<n> timeouts=<n> longest_ms=<longest answer>
//                                           longest_gap_ms=<longest span without an answer> waited_ms=<wait
//                                           for the window> found_at_ms=<when it was found, ms since 1970>";
//                                           exit status 1 when no such window comes or it goes
// Windows are found by their captions, read without a message to them: a
// program busy on its window's thread is found at once all the same.
// DESKTOP names the desktop the program runs on (a Wine virtual desktop's
// name); windows are only seen from a thread on the same desktop. Exit
// status 1 when nothing matches.

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "win32/base/handles.h"
#include "win32/desktop/monitor_wallpapers.h"
#include "win32/desktop/monitors.h"
#include "win32/base/utf.h"

namespace {

// WM_GETTEXT rather than GetWindowTextW: across processes the latter reads
// the window's caption only, never what an edit control holds.
std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// A top-level window's caption: for another process's window
// GetWindowTextW reads what the system holds and sends no message.
std::wstring CaptionOf(HWND window) {
    wchar_t caption[1024] = {};
    GetWindowTextW(window, caption, 1024);
    return caption;
}

std::vector<HWND> TopLevelWindows(const std::wstring& prefix) {
    struct Search {
        std::wstring prefix;
        std::vector<HWND> found;
    } search{prefix, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            if (CaptionOf(window).rfind(s.prefix, 0) == 0) s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

void Print(const std::wstring& first, const std::wstring& second) {
    std::printf("%s\t%s\n", orvane::Utf8FromWide(first).c_str(), orvane::Utf8FromWide(second).c_str());
}

int ListWindows(const std::wstring& prefix) {
    const std::vector<HWND> windows = TopLevelWindows(prefix);
    for (HWND window : windows) Print(IsWindowVisible(window) ? L"visible" : L"hidden", CaptionOf(window));
    return windows.empty() ? 1 : 0;
}

int ListTexts(const std::wstring& prefix) {
    const std::vector<HWND> windows = TopLevelWindows(prefix);
    if (windows.empty()) return 1;
    for (HWND child : Children(windows.front())) Print(ClassOf(child), TextOf(child));
    return 0;
}

int ListRects(const std::wstring& prefix) {
    const std::vector<HWND> windows = TopLevelWindows(prefix);
    if (windows.empty()) return 1;
    for (HWND child : Children(windows.front())) {
        RECT bounds{};
        GetWindowRect(child, &bounds);
        std::printf("%s\t%s\t%s\t%ld %ld %ld %ld\n", orvane::Utf8FromWide(ClassOf(child)).c_str(),
                    orvane::Utf8FromWide(TextOf(child)).c_str(), IsWindowVisible(child) ? "visible" : "hidden", bounds.left, bounds.top, bounds.right,
                    bounds.bottom);
    }
    return 0;
}

// A control's text as it reads: the "&" of an access key dropped, "&&"
// one "&".
std::wstring Readable(const std::wstring& text) {
    std::wstring readable;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        readable += text[i];
    }
    return readable;
}

// A control is named by its text, written with its access key or as it reads.
bool Names(HWND control, const std::wstring& text) {
    const std::wstring own = TextOf(control);
    return own == text || Readable(own) == text;
}

int Click(const std::wstring& prefix, const std::wstring& text) {
    for (HWND window : TopLevelWindows(prefix))
        for (HWND child : Children(window))
            if (Names(child, text)) {
                PostMessageW(child, BM_CLICK, 0, 0);
                return 0;
            }
    return 1;
}

int Help(const std::wstring& prefix, const std::wstring& text) {
    for (HWND window : TopLevelWindows(prefix))
        for (HWND child : Children(window))
            if (Names(child, text)) {
                RECT bounds{};
                GetWindowRect(child, &bounds);
                HELPINFO help{};
                help.cbSize = sizeof help;
                help.iContextType = HELPINFO_WINDOW;
                help.iCtrlId = GetDlgCtrlID(child);
                help.hItemHandle = child;
                help.dwContextId = GetWindowContextHelpId(child);
                help.MousePos = POINT{bounds.left + 1, bounds.top + 1};
                SendMessageW(GetParent(child), WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
                return 0;
            }
    return 1;
}

int ListCaptionButtons(const std::wstring& prefix) {
    for (HWND window : TopLevelWindows(prefix)) {
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
        const bool sizeBoxes = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
        if (style & WS_SYSMENU) std::printf("menu\n");
        if (style & WS_MINIMIZEBOX) std::printf("minimize\n");
        if (style & WS_MAXIMIZEBOX) std::printf("maximize\n");
        if ((exStyle & WS_EX_CONTEXTHELP) && (style & WS_SYSMENU) && !sizeBoxes) std::printf("help\n");
        return 0;
    }
    return 1;
}

int ContextHelp(const std::wstring& prefix) {
    for (HWND window : TopLevelWindows(prefix)) {
        PostMessageW(window, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
        return 0;
    }
    return 1;
}

HWND DesktopIconList() {
    HWND view = nullptr;
    if (HWND programManager = FindWindowExW(nullptr, nullptr, L"Progman", nullptr))
        view = FindWindowExW(programManager, nullptr, L"SHELLDLL_DefView", nullptr);
    for (HWND worker = nullptr; !view && (worker = FindWindowExW(nullptr, worker, L"WorkerW", nullptr));)
        view = FindWindowExW(worker, nullptr, L"SHELLDLL_DefView", nullptr);
    return view ? FindWindowExW(view, nullptr, L"SysListView32", nullptr) : nullptr;
}

int SetText(const std::wstring& prefix, const std::wstring& className, const std::wstring& text) {
    for (HWND window : TopLevelWindows(prefix))
        for (HWND child : Children(window))
            if (_wcsicmp(ClassOf(child).c_str(), className.c_str()) == 0) {
                HWND target = child;
                if (const HWND part = FindWindowExW(child, nullptr, L"Edit", nullptr)) target = part;
                // Selecting all and replacing the selection notifies the
                // owner of the change as typing does; WM_SETTEXT does not.
                SendMessageTimeoutW(target, EM_SETSEL, 0, -1, SMTO_ABORTIFHUNG, 2000, nullptr);
                SendMessageTimeoutW(target, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()),
                                    SMTO_ABORTIFHUNG, 2000, nullptr);
                return 0;
            }
    return 1;
}

int ShowFocus() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(0, &info) || !info.hwndFocus) return 1;
    Print(ClassOf(info.hwndFocus), TextOf(info.hwndFocus));
    return 0;
}

int DescribeProcess(const std::wstring& name) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 2;
    std::vector<PROCESSENTRY32W> processes;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        processes.push_back(entry);
    CloseHandle(snapshot);
    for (const PROCESSENTRY32W& process : processes) {
        if (_wcsicmp(process.szExeFile, name.c_str()) != 0) continue;
        std::wstring parentName = L"-";
        for (const PROCESSENTRY32W& other : processes)
            if (other.th32ProcessID == process.th32ParentProcessID) parentName = other.szExeFile;
        std::printf("%lu %lu %s\n", static_cast<unsigned long>(process.th32ProcessID),
                    static_cast<unsigned long>(process.th32ParentProcessID), orvane::Utf8FromWide(parentName).c_str());
        return 0;
    }
    return 1;
}

int ListLabels() {
    const HWND list = DesktopIconList();
    if (!list) return 1;
    DWORD_PTR text = 0;
    DWORD_PTR background = 0;
    if (!SendMessageTimeoutW(list, LVM_GETTEXTCOLOR, 0, 0, SMTO_ABORTIFHUNG, 1000, &text) ||
        !SendMessageTimeoutW(list, LVM_GETTEXTBKCOLOR, 0, 0, SMTO_ABORTIFHUNG, 1000, &background))
        return 1;
    std::printf("%08lX %08lX %08lX\n", static_cast<unsigned long>(text), static_cast<unsigned long>(background),
                static_cast<unsigned long>(GetSysColor(COLOR_BACKGROUND)));
    return 0;
}

int ShowScreen() {
    std::printf("%dx%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return 0;
}

// A dynamic change (no CDS_UPDATEREGISTRY): nothing is stored, and a change
// back to the first size puts the display as it was.
int SetScreen(const std::wstring& size) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (std::swscanf(size.c_str(), L"%lux%lu", &mode.dmPelsWidth, &mode.dmPelsHeight) != 2) return 2;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG result = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
    if (result == DISP_CHANGE_SUCCESSFUL) return ShowScreen();
    std::fprintf(stderr, "orvane-probe: ChangeDisplaySettingsExW returned %ld\n", result);
    return 1;
}

int Resume(const std::wstring& prefix) {
    const std::vector<HWND> windows = TopLevelWindows(prefix);
    if (windows.empty()) return 1;
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(windows.front(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0, SMTO_ABORTIFHUNG, 5000,
                             &answer))
        return 1;
    std::printf("%lu\n", static_cast<unsigned long>(answer));
    return 0;
}

int TaskbarCreated() {
    const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    if (!message) return 1;
    return SendMessageTimeoutW(HWND_BROADCAST, message, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr) ? 0 : 1;
}

// WM_ENDSESSION as Windows sends it to the program's main window: FLAG 1
// when the session really ends, LPARAM its reasons (1 ENDSESSION_CLOSEAPP).
int EndSession(const std::wstring& flag, const std::wstring& reasons) {
    const HWND window = FindWindowW(L"OrvaneMainWindow", nullptr);
    if (!window) return 1;
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, WM_ENDSESSION, WPARAM(std::wcstoul(flag.c_str(), nullptr, 10)),
                               LPARAM(std::wcstoul(reasons.c_str(), nullptr, 10)), SMTO_ABORTIFHUNG, 15000,
                               &ignored)
               ? 0
               : 1;
}

// Asks the running program to quit as an installer does (its own
// installer's message and wait); 0 once the message was answered.
int QuitRequest() {
    const HWND window = FindWindowW(L"OrvaneMainWindow", nullptr);
    if (!window) return 1;
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, RegisterWindowMessageW(L"OrvaneQuitRequest"), 0, 0, SMTO_ABORTIFHUNG, 5000,
                               &ignored)
               ? 0
               : 1;
}

// Holds a named mutex for a while, as another program's (or another
// account's copy's) would be held; prints "held" once it is.
int HoldMutex(const std::wstring& name, const std::wstring& seconds) {
    const HANDLE mutex = CreateMutexW(nullptr, TRUE, name.c_str());
    if (!mutex) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(DWORD(std::wcstoul(seconds.c_str(), nullptr, 10) * 1000));
    CloseHandle(mutex);
    return 0;
}

// Maps a program file as Windows maps the image of a running program, for a
// while, as a copy running in another session holds it: the file cannot be
// deleted or replaced, only renamed. Prints "held" once it is.
int HoldImage(const std::wstring& path, const std::wstring& seconds) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_EXECUTE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY | SEC_IMAGE, 0, 0, nullptr);
    void* view = mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (!view) {
        if (mapping) CloseHandle(mapping);
        CloseHandle(file);
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(DWORD(std::wcstoul(seconds.c_str(), nullptr, 10) * 1000));
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    CloseHandle(file);
    return 0;
}

int DisplayChanged() {
    const HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (!SendMessageTimeoutW(HWND_BROADCAST, WM_DISPLAYCHANGE, WPARAM(bits), MAKELPARAM(width, height),
                             SMTO_ABORTIFHUNG, 5000, nullptr))
        return 1;
    std::printf("%d %dx%d %d\n", bits, width, height, GetSystemMetrics(SM_CMONITORS));
    return 0;
}

int DesktopColour(const std::vector<std::wstring>& args) {
    if (args.size() == 2) {
        const int element = COLOR_BACKGROUND;
        const COLORREF colour = std::wcstoul(args[1].c_str(), nullptr, 16);
        if (!SetSysColors(1, &element, &colour)) return 1;
    }
    std::printf("%08lX\n", static_cast<unsigned long>(GetSysColor(COLOR_BACKGROUND)));
    return 0;
}

int ListMonitors() {
    for (const orvane::Monitor& monitor : orvane::AttachedMonitors()) {
        std::printf("primary=%d x=%d y=%d width=%d height=%d device=%s id=%s\n", monitor.primary ? 1 : 0, monitor.x,
                    monitor.y, monitor.width, monitor.height, monitor.deviceName.c_str(), monitor.id.c_str());
    }
    return 0;
}

// The object's failures, for whoever runs the probe.
class StandardErrorLog : public orvane::ProgramLog {
public:
    void Write(std::string_view line) noexcept override {
        std::fprintf(stderr, "orvane-probe: %.*s\n", int(line.size()), line.data());
    }
};

// COM starts here, once main has put the thread on the desktop:
// SetThreadDesktop fails once the thread has a window, and an apartment may
// make one.
int ListMonitorWallpapers() {
    const orvane::ComInitialization com;
    if (!com.Succeeded()) {
        std::fprintf(stderr, "orvane-probe: CoInitializeEx returned 0x%08lX\n",
                     static_cast<unsigned long>(com.Result()));
        return 2;
    }
    StandardErrorLog log;
    const std::unique_ptr<orvane::MonitorWallpapers> wallpapers = orvane::OpenMonitorWallpapersWin32(log);
    if (!wallpapers) {
        std::printf("unavailable\n");
        return 0;
    }
    for (const std::string& id : wallpapers->MonitorIds()) std::printf("%s\n", id.c_str());
    return 0;
}

// The list view belongs to another process: the text buffer and the item
// asked about live in memory taken in that process.
class RemoteBuffer {
public:
    RemoteBuffer(HWND window, size_t size) : size_(size) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (process_) memory_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteBuffer() {
        if (memory_) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    bool Usable() const { return memory_ != nullptr; }
    char* Address() const { return static_cast<char*>(memory_); }
    bool Write(size_t offset, const void* data, size_t size) {
        return WriteProcessMemory(process_, Address() + offset, data, size, nullptr);
    }
    bool Read(size_t offset, void* data, size_t size) {
        return ReadProcessMemory(process_, Address() + offset, data, size, nullptr);
    }

private:
    size_t size_;
    HANDLE process_ = nullptr;
    void* memory_ = nullptr;
};

int ListRows(const std::wstring& prefix) {
    const std::vector<HWND> windows = TopLevelWindows(prefix);
    if (windows.empty()) return 1;
    HWND list = nullptr;
    for (HWND child : Children(windows.front()))
        if (ClassOf(child) == WC_LISTVIEWW) {
            list = child;
            break;
        }
    if (!list) return 1;
    const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int columns = header ? int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
    std::printf("rows=%d\nselected=%d\n", count, int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)));
    constexpr size_t kTextChars = 512;
    RemoteBuffer remote(list, sizeof(LVITEMW) + kTextChars * sizeof(wchar_t));
    if (!remote.Usable()) return 2;
    for (int row = 0; row < std::min(count, 200); ++row) {
        const bool selected = SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED;
        std::wstring line = selected ? L"selected" : L"-";
        for (int column = 0; column < columns; ++column) {
            LVITEMW item{};
            item.iSubItem = column;
            item.cchTextMax = int(kTextChars);
            item.pszText = reinterpret_cast<wchar_t*>(remote.Address() + sizeof(LVITEMW));
            const wchar_t nothing = 0;
            remote.Write(0, &item, sizeof item);
            remote.Write(sizeof item, &nothing, sizeof nothing);
            SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote.Address()));
            wchar_t text[kTextChars] = {};
            remote.Read(sizeof item, text, sizeof text - sizeof(wchar_t));
            line += L"\t";
            line += text;
        }
        std::printf("%s\n", orvane::Utf8FromWide(line).c_str());
    }
    return 0;
}

int ListHotKeyCodes(const std::wstring& prefix) {
    const std::vector<HWND> windows = TopLevelWindows(prefix);
    if (windows.empty()) return 1;
    int found = 0;
    for (HWND child : Children(windows.front())) {
        if (_wcsicmp(ClassOf(child).c_str(), HOTKEY_CLASSW) != 0) continue;
        DWORD_PTR code = 0;
        SendMessageTimeoutW(child, HKM_GETHOTKEY, 0, 0, SMTO_ABORTIFHUNG, 2000, &code);
        std::printf("0x%04lX\n", static_cast<unsigned long>(code & 0xFFFF));
        ++found;
    }
    return found ? 0 : 1;
}

long long WholeMilliseconds(std::chrono::steady_clock::duration span) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
}

// The system's time in milliseconds since 1970, as a Unix clock reads it:
// a test compares it with its own times.
long long UnixMilliseconds() {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    const long long ticks = (static_cast<long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr long long ticksFrom1601To1970 = 116444736000000000LL;
    return (ticks - ticksFrom1601To1970) / 10000;
}

// The first window captioned PREFIX, looked for every 10 ms until it comes
// or `bound` has passed: pings may then start at the window's first moment.
HWND AwaitWindow(const std::wstring& prefix, std::chrono::steady_clock::duration bound) {
    const auto ends = std::chrono::steady_clock::now() + bound;
    for (;;) {
        const std::vector<HWND> windows = TopLevelWindows(prefix);
        if (!windows.empty()) return windows.front();
        if (std::chrono::steady_clock::now() >= ends) return nullptr;
        Sleep(10);
    }
}

// WM_NULL does nothing but shows that the window's thread takes its
// messages. SMTO_ABORTIFHUNG: once Windows counts the thread as hung (no
// message taken for 5 s), each ping fails at once and the pings keep their
// pace. SMTO_BLOCK would only stop this thread answering messages sent to
// its own windows while it waits; it has none. SMTO_ERRORONEXIT: a window
// that goes away while a ping waits ends the wait.
// The longest gap is what a user sees of a freeze: the span between two
// answers (the start and the end of the pings counting as answers), which
// a slow answer and the time-outs around it add up to.
int MeasureResponsiveness(const std::wstring& prefix, const std::wstring& seconds, const std::wstring& wait) {
    using Clock = std::chrono::steady_clock;
    constexpr auto interval = std::chrono::milliseconds(50);
    constexpr UINT answerTimeoutMs = 100;
    const auto waitStarted = Clock::now();
    const HWND window = AwaitWindow(prefix, std::chrono::seconds(std::wcstoul(wait.c_str(), nullptr, 10)));
    if (!window) return 1;
    const long long foundAt = UnixMilliseconds();
    const auto started = Clock::now();
    const auto ends = started + std::chrono::seconds(std::wcstoul(seconds.c_str(), nullptr, 10));
    long answers = 0, timeouts = 0;
    Clock::duration longest{}, longestGap{};
    auto lastAnswer = started;
    for (auto next = started; next < ends; next += interval) {
        const auto sent = Clock::now();
        DWORD_PTR ignored = 0;
        SetLastError(ERROR_SUCCESS);
        if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_ERRORONEXIT, answerTimeoutMs,
                                &ignored)) {
            const auto answered = Clock::now();
            ++answers;
            longest = std::max(longest, answered - sent);
            longestGap = std::max(longestGap, answered - lastAnswer);
            lastAnswer = answered;
        } else if (!IsWindow(window)) {
            std::fprintf(stderr, "orvane-probe: the window went away\n");
            return 1;
        } else {
            ++timeouts;  // ERROR_TIMEOUT, or 0 on older systems
        }
        const auto now = Clock::now();
        if (next + interval > now)
            Sleep(DWORD(WholeMilliseconds(next + interval - now)));
        else
            next = now - interval;  // late: the next ping goes now, and the pace starts again from it
    }
    longestGap = std::max(longestGap, Clock::now() - lastAnswer);
    std::printf("answers=%ld timeouts=%ld longest_ms=%lld longest_gap_ms=%lld waited_ms=%lld found_at_ms=%lld\n",
                answers, timeouts, WholeMilliseconds(longest), WholeMilliseconds(longestGap),
                WholeMilliseconds(started - waitStarted), foundAt);
    return 0;
}

FILE* keyLog = nullptr;

LRESULT CALLBACK KeyLogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        std::fprintf(keyLog, "0x%02X\n", static_cast<unsigned>(wParam));
        std::fflush(keyLog);
        return 0;
    case WM_TIMER: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

int LogKeys(const std::wstring& file, const std::wstring& seconds) {
    keyLog = _wfopen(file.c_str(), L"ab");  // lines end in \n alone
    if (!keyLog) return 2;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &KeyLogProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"OrvaneProbeKeyLog";
    if (!RegisterClassW(&windowClass)) return 2;
    const HWND window = CreateWindowW(L"OrvaneProbeKeyLog", L"Orvane probe key log", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      600, 100, 300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 2;
    SetForegroundWindow(window);
    SetFocus(window);
    SetTimer(window, 1, UINT(std::wcstoul(seconds.c_str(), nullptr, 10) * 1000), nullptr);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    std::fclose(keyLog);
    return 0;
}

// Stands in for the user's viewer of a kind of file: writes the file it was
// given (its one argument) to FILE.
int RecordViewed(const std::wstring& file, const std::wstring& viewed) {
    FILE* out = _wfopen(file.c_str(), L"wb");
    if (!out) return 1;
    const std::string text = orvane::Utf8FromWide(viewed) + "\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}

// Runs PROGRAM with ARGS on the desktop, as a start from a shortcut there
// would, its standard output and error being the probe's; the probe ends
// with its exit code.
int RunOnDesktop(const std::wstring& desktop, const std::vector<std::wstring>& words) {
    std::wstring commandLine;
    for (const std::wstring& word : words) commandLine += (commandLine.empty() ? L"\"" : L" \"") + word + L"\"";
    std::wstring desktopName = desktop;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktopName.data();
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(words[0].c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return 125;
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 125;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    return int(code);
}

}  // namespace

int main() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> args(arguments + 1, arguments + count);
    LocalFree(arguments);
    if (args.empty()) return 2;
    // "-": no desktop of the program's is needed (holding a mutex).
    HDESK desktop = args[0] == L"-" ? nullptr : OpenDesktopW(args[0].c_str(), 0, FALSE, GENERIC_ALL);
    if (args[0] != L"-" && (!desktop || !SetThreadDesktop(desktop))) {
        std::fprintf(stderr, "orvane-probe: cannot use desktop %s\n", orvane::Utf8FromWide(args[0]).c_str());
        return 2;
    }
    const std::wstring desktopName = args[0];
    args.erase(args.begin());
    if (args.size() >= 2 && args[0] == L"run") return RunOnDesktop(desktopName, {args.begin() + 1, args.end()});
    if (args.size() == 2 && args[0] == L"windows") return ListWindows(args[1]);
    if (args.size() == 2 && args[0] == L"texts") return ListTexts(args[1]);
    if (args.size() == 2 && args[0] == L"rects") return ListRects(args[1]);
    if (args.size() == 3 && args[0] == L"click") return Click(args[1], args[2]);
    if (args.size() == 3 && args[0] == L"help") return Help(args[1], args[2]);
    if (args.size() == 2 && args[0] == L"buttons") return ListCaptionButtons(args[1]);
    if (args.size() == 2 && args[0] == L"context-help") return ContextHelp(args[1]);
    if (args.size() == 1 && args[0] == L"labels") return ListLabels();
    if (args.size() == 1 && args[0] == L"focus") return ShowFocus();
    if (args.size() == 1 && args[0] == L"screen") return ShowScreen();
    if (args.size() == 2 && args[0] == L"screen") return SetScreen(args[1]);
    if (args.size() == 2 && args[0] == L"resume") return Resume(args[1]);
    if (args.size() == 1 && args[0] == L"taskbar-created") return TaskbarCreated();
    if ((args.size() == 1 || args.size() == 2) && args[0] == L"desktop-colour") return DesktopColour(args);
    if (args.size() == 1 && args[0] == L"monitors") return ListMonitors();
    if (args.size() == 1 && args[0] == L"monitor-wallpapers") return ListMonitorWallpapers();
    if (args.size() == 1 && args[0] == L"display-changed") return DisplayChanged();
    if (args.size() == 3 && args[0] == L"end-session") return EndSession(args[1], args[2]);
    if (args.size() == 1 && args[0] == L"quit-request") return QuitRequest();
    if (args.size() == 3 && args[0] == L"hold-mutex") return HoldMutex(args[1], args[2]);
    if (args.size() == 3 && args[0] == L"hold-image") return HoldImage(args[1], args[2]);
    if (args.size() == 2 && args[0] == L"process") return DescribeProcess(args[1]);
    if (args.size() == 4 && args[0] == L"settext") return SetText(args[1], args[2], args[3]);
    if (args.size() == 2 && args[0] == L"hotkeys") return ListHotKeyCodes(args[1]);
    if (args.size() == 2 && args[0] == L"rows") return ListRows(args[1]);
    if (args.size() == 3 && args[0] == L"keylog") return LogKeys(args[1], args[2]);
    if (args.size() == 3 && args[0] == L"viewed") return RecordViewed(args[1], args[2]);
    if ((args.size() == 3 || args.size() == 4) && args[0] == L"responsive")
        return MeasureResponsiveness(args[1], args[2], args.size() == 4 ? args[3] : L"60");
    std::fprintf(stderr,
                 "usage: orvane-probe DESKTOP windows|texts PREFIX | DESKTOP click|help PREFIX TEXT | DESKTOP labels\n"
                 "       orvane-probe DESKTOP screen [WxH] | DESKTOP resume PREFIX | DESKTOP taskbar-created\n"
                 "       orvane-probe DESKTOP desktop-colour [BBGGRR] | DESKTOP monitors\n"
                 "       orvane-probe DESKTOP monitor-wallpapers | DESKTOP display-changed\n"
                 "       orvane-probe DESKTOP hotkeys|rows PREFIX | - keylog FILE SECONDS\n"
                 "       orvane-probe DESKTOP responsive PREFIX SECONDS [WAIT] | DESKTOP quit-request\n"
                 "       orvane-probe DESKTOP run PROGRAM [ARGS...]\n");
    return 2;
}
