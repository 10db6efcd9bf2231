#include "win32/system/application.h"

#include <commctrl.h>
#include <mmsystem.h>
#include <shellapi.h>

#include "base/error.h"
#include "base/scope_exit.h"
#include "win32/ui/control_window.h"
#include "win32/ui/dpi_scaling.h"
#include "win32/hot_keys/hot_key_dialog.h"
#include "win32/ui/dialogs/open_boxes.h"
#include "win32/ui/dialogs/about_dialog.h"
#include "win32/ui/dialogs/question_box.h"
#include "win32/ui/more_folders/more_folders_dialog.h"
#include "win32/ui/tray/popup_menu.h"
#include "win32/base/system_error.h"
#include "win32/base/system_library.h"
#include "win32/base/utf.h"

namespace orvane {
namespace {

// A box counts as open until it closes, however it closes.
auto CountedOpen(int& boxes) {
    ++boxes;
    return ScopeExit([&boxes] { --boxes; });
}

}  // namespace

Win32Application::Win32Application(HINSTANCE instance, std::string title)
    : instance_(instance), title_(std::move(title)), help_(instance) {
    EnablePerMonitorDpiAwareness();
    // Classes that version 5 of the common controls knows as well as 6.
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                 ICC_UPDOWN_CLASS | ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_HOTKEY_CLASS |
                                     ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
}

Win32Application::~Win32Application() = default;

HWND Win32Application::CreateMainWindow(Form& form, std::vector<Timer*> timers, WindowEvents events) {
    if (window_) throw Error("The main window exists already");
    window_ = std::make_unique<MainWindow>(instance_, form, std::move(timers), std::move(events), *this,
                                           [this] { Terminate(); });
    return window_->Handle();
}

HWND Win32Application::MainWindowHandle() const { return window_ ? window_->Handle() : nullptr; }

void Win32Application::Run() {
    if (!window_) throw Error("The main loop needs the main window");
    MSG message{};
    while (!terminated_ && window_->Handle()) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;  // WM_QUIT, or no queue
        if (window_->HelpKey(message)) continue;
        if (modelessFilter_ && modelessFilter_(message)) continue;
        // Tab, the arrow keys, Enter (default button) and Esc (cancel button).
        if (IsDialogMessageW(window_->Handle(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    window_->Destroy();
}

void Win32Application::ReportError(const std::exception& error) { ShowBox(error.what(), MB_OK | MB_ICONERROR); }

void Win32Application::HideWindow() {
    if (window_ && window_->Handle()) ShowWindow(window_->Handle(), SW_HIDE);
}

void Win32Application::ShowWindowNormal() {
    if (!window_ || !window_->Handle()) return;
    const HWND window = window_->Handle();
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

std::optional<Bounds> Win32Application::WindowBounds() {
    RECT frame{};
    if (!window_ || !window_->Handle() || !GetWindowRect(window_->Handle(), &frame)) return std::nullopt;
    return Bounds{frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
}

// Moved to a monitor of another scale, the window gets WM_DPICHANGED and
// takes that monitor's size.
void Win32Application::MoveWindowTo(int left, int top) {
    if (!window_ || !window_->Handle()) return;
    SetWindowPos(window_->Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The loop may be deep in a handler, the tray menu or a box: the menu and
// the boxes still open close as if dismissed, their handlers return, and
// the loop ends at its next turn, which the posted message brings about.
// An installer's quit request thus ends the program at once, whatever the
// user had left open.
void Win32Application::Terminate() {
    terminated_ = true;
    EndOpenMenu();
    CancelOpenBoxes();
    if (const HWND window = MainWindowHandle()) PostMessageW(window, WM_NULL, 0, 0);
}

// The sound library is loaded once, for the program's life: an
// asynchronous sound still plays after the call returns.
void Win32Application::PlaySoundAlias(const std::string& alias) {
    static const SystemLibrary sounds(L"winmm.dll");
    static const auto playSound = sounds.Find<decltype(&PlaySoundW)>("PlaySoundW");
    if (playSound) playSound(WideFromUtf8(alias).c_str(), nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT);
}

void Win32Application::OpenWithShell(const std::string& target) {
    ShellExecuteW(VisibleMainWindow(), L"open", WideFromUtf8(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// ShellExecuteExW on the file alone, its verb "open": the program Windows
// opens its kind with. SEE_MASK_FLAG_NO_UI: a failure is said in the
// program's own error box.
void Win32Application::OpenDocument(const std::string& path) {
    const std::wstring file = WideFromUtf8(path);
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_FLAG_NO_UI;
    execute.hwnd = BoxOwner();
    execute.lpVerb = L"open";
    execute.lpFile = file.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&execute)) ThrowLastError("ShellExecuteExW " + path);
}

void Win32Application::ShowHelpContents(const std::string& helpFile) {
    help_.ShowContents(VisibleMainWindow(), helpFile);
}

void Win32Application::ShowHelpPopup(const std::string& helpFile, int context, const Control& at) {
    const auto* control = dynamic_cast<const ControlWindow*>(at.Peer());
    help_.ShowPopup(MainWindowHandle(), helpFile, context, control ? control->Handle() : nullptr);
}

void Win32Application::ShowMessage(const std::string& text) { ShowBox(text, MB_OK); }

void Win32Application::ShowError(const std::string& text) { ShowBox(text, MB_OK | MB_ICONERROR); }

bool Win32Application::Confirm(const std::string& text) {
    const auto closed = CountedOpen(openBoxes_);
    return AskYesNo(aboutBox_ ? aboutBox_ : MainWindowHandle(), WideFromUtf8(title_), WideFromUtf8(text));
}

// Owned and placed like the message boxes; counted as one of them while it
// is open.
std::optional<std::vector<HotKey>> Win32Application::EditHotKeys(const HotKeyDialogContent& content) {
    const auto closed = CountedOpen(openBoxes_);
    return ShowHotKeyDialog(instance_, VisibleMainWindow(), WideFromUtf8(title_), content, help_);
}

// Owned and placed like the message boxes; counted as one of them while it
// is open.
void Win32Application::ShowAbout(const AboutBoxContent& content) {
    const auto closed = CountedOpen(openBoxes_);
    ShowAboutDialog(instance_, VisibleMainWindow(), content, [this](HWND box) { aboutBox_ = box; });
}

// Owned and placed like the message boxes; counted as one of them while it
// is open.
std::optional<std::vector<PictureFolder>> Win32Application::EditMoreFolders(const MoreFoldersDialogContent& content) {
    const auto closed = CountedOpen(openBoxes_);
    return ShowMoreFoldersDialog(instance_, VisibleMainWindow(), content);
}

HWND Win32Application::BoxOwner() const { return aboutBox_ ? aboutBox_ : VisibleMainWindow(); }

HWND Win32Application::VisibleMainWindow() const { return window_ && window_->Visible() ? window_->Handle() : nullptr; }

// Modal to the main window while it shows; when it is hidden (in the
// tray) the box has no owner, blocks the whole program and comes to the
// front by itself.
int Win32Application::ShowBox(const std::string& text, UINT flags) {
    const HWND owner = BoxOwner();
    if (!owner) flags |= MB_TASKMODAL | MB_SETFOREGROUND;
    const auto closed = CountedOpen(openBoxes_);
    return MessageBoxW(owner, WideFromUtf8(text).c_str(), WideFromUtf8(title_).c_str(), flags);
}

}  // namespace orvane
