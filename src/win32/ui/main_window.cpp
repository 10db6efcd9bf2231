#include "win32/ui/main_window.h"

#include <powrprof.h>
#include <wtsapi32.h>

#include <cstddef>
#include <cstring>

#include "base/error.h"
#include "ui/control_order.h"
#include "win32/ui/control_window_factory.h"
#include "win32/ui/overlap_regions.h"
#include "win32/ui/controls/paint_areas.h"
#include "win32/base/system_library.h"
#include "win32/base/utf.h"
#include "win32/base/system_error.h"

namespace orvane {
namespace {

// A fixed dialog frame whose title bar carries the system menu, the close
// button and the context-help button (which Windows shows only without a
// minimise box).
constexpr DWORD kFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
constexpr DWORD kFrameExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_CONTEXTHELP;
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL
constexpr UINT_PTR kFirstTimerId = 1;
constexpr UINT_PTR kFirstSystemMenuCommand = 0x0100;
constexpr UINT_PTR kSystemMenuCommandStep = 0x10;
constexpr int kTooltipWidth = 320;  // at 96 dpi
constexpr int kProgramIconId = 1;   // the program's main icon in its resources
// GUID_SESSION_DISPLAY_STATUS {2B84C20E-AD23-4ddf-93DB-05FFBD7EFCA5}, whose
// definition mingw-w64 keeps in no library.
constexpr GUID kSessionDisplayStatus{0x2b84c20e, 0xad23, 0x4ddf, {0x93, 0xdb, 0x05, 0xff, 0xbd, 0x7e, 0xfc, 0xa5}};

// Modern Standby (S0 low-power idle, "AoAc"); a machine whose capabilities
// cannot be had is taken to have none. mingw-w64 still calls the bytes of
// Hiberboot, WakeAlarmPresent and AoAc "spare2": in Microsoft's layout AoAc
// is the byte just before DiskSpinDown.
bool HasModernStandby() {
    const SystemLibrary power(L"powrprof.dll");
    const auto getCapabilities = power.Find<decltype(&GetPwrCapabilities)>("GetPwrCapabilities");
    SYSTEM_POWER_CAPABILITIES capabilities{};
    if (!getCapabilities || !getCapabilities(&capabilities)) return false;
    const auto* bytes = reinterpret_cast<const BYTE*>(&capabilities);
    return bytes[offsetof(SYSTEM_POWER_CAPABILITIES, DiskSpinDown) - 1] != 0;
}

WNDCLASSEXW MainClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.lpfnWndProc = procedure;
    description.hInstance = instance;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    description.lpszClassName = kMainWindowClassName;
    description.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    description.hIconSm =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    return description;
}

// The control's place on the form: a child's bounds are relative to its
// parent's top-left corner.
Bounds FormBounds(const Control& control) {
    Bounds bounds = control.Position();
    for (const Control* parent = control.Parent(); parent; parent = parent->Parent()) {
        bounds.left += parent->Position().left;
        bounds.top += parent->Position().top;
    }
    return bounds;
}

bool ShownWithParents(const Control& control) {
    for (const Control* c = &control; c; c = c->Parent())
        if (!c->Visible()) return false;
    return true;
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, Form& form, std::vector<Timer*> timers, WindowEvents events,
                       ErrorReporter& reporter, std::function<void()> closeAccepted)
    : instance_(instance),
      form_(form),
      timers_(std::move(timers)),
      events_(std::move(events)),
      reporter_(reporter),
      closeAccepted_(std::move(closeAccepted)),
      mainClass_(MainClass(instance, Procedure)),
      paintAreaClass_(PaintAreaClass(instance)) {
    try {
        CreateFrame();
        CreateControls();
        FitAndCenter();
        form_.AttachPeer(this);
        StartTimers();
    } catch (...) {
        DetachFromForm();
        if (window_) DestroyWindow(window_);
        throw;
    }
}

MainWindow::~MainWindow() {
    if (!window_) return;
    detached_ = true;  // the form may already be gone
    DestroyWindow(window_);
}

void MainWindow::Destroy() {
    if (window_) DestroyWindow(window_);
}

void MainWindow::ShowCaption(const std::string& caption) {
    SetWindowTextW(window_, WideFromUtf8(caption).c_str());
}

// The form's commands follow the system's, after a separator. Their
// identifiers stay below 0xF000, the system's own, with the four low bits
// clear: Windows keeps those bits of WM_SYSCOMMAND for itself.
void MainWindow::ShowSystemMenuCommand(size_t index, const std::string& caption) {
    const HMENU menu = GetSystemMenu(window_, FALSE);
    if (!menu) return;
    if (index == 0) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kFirstSystemMenuCommand + index * kSystemMenuCommandStep,
                WideFromUtf8(caption).c_str());
}

// ---------------------------------------------------------------- creation

void MainWindow::CreateFrame() {
    const std::wstring caption = WideFromUtf8(form_.Caption());
    if (!CreateWindowExW(kFrameExStyle, kMainWindowClassName, caption.c_str(), kFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         0, 0, nullptr, nullptr, instance_, this))
        ThrowLastError("CreateWindowExW (main window)");
    scale_ = DpiScale(WindowDpi(window_));
    fonts_ = DialogFonts::ForDpi(scale_.Dpi());
    tooltips_ = std::make_unique<Tooltips>(window_, instance_);
    tooltips_->SetMaxWidth(scale_(kTooltipWidth));
    WatchSessionDisplay();
    WatchSessionChanges();
}

// Machines with Modern Standby wake without a resume: the display of this
// session turning on again is the sign. Other machines, and no
// registration (Wine, an old system), leave the resume alone to tell.
void MainWindow::WatchSessionDisplay() {
    sessionDisplay_ = SessionDisplayWatch(HasModernStandby());
    if (!sessionDisplay_.Follows()) return;
    displayNotification_.reset(
        RegisterPowerSettingNotification(window_, &kSessionDisplayStatus, DEVICE_NOTIFY_WINDOW_HANDLE));
}

// A connection or disconnection of Remote Desktop, a lock or unlock. The
// registration fails while the Terminal Services are not started yet (a
// program started with the session): the policies are read again before
// every change all the same.
// wtsapi32 is none of the system's known libraries: it is loaded from the
// system's folder, for as long as the registration lasts.
class MainWindow::SessionNotifications {
public:
    explicit SessionNotifications(HWND window) {
        const auto registerFor =
            library_.Find<decltype(&WTSRegisterSessionNotification)>("WTSRegisterSessionNotification");
        unregister_ = library_.Find<decltype(&WTSUnRegisterSessionNotification)>("WTSUnRegisterSessionNotification");
        if (registerFor && unregister_ && registerFor(window, NOTIFY_FOR_THIS_SESSION)) window_ = window;
    }
    ~SessionNotifications() {
        if (window_) unregister_(window_);
    }
    SessionNotifications(const SessionNotifications&) = delete;
    SessionNotifications& operator=(const SessionNotifications&) = delete;

private:
    SystemLibrary library_{L"wtsapi32.dll"};
    decltype(&WTSUnRegisterSessionNotification) unregister_ = nullptr;
    HWND window_ = nullptr;
};

void MainWindow::WatchSessionChanges() { sessionNotifications_ = std::make_unique<SessionNotifications>(window_); }

void MainWindow::CreateControls() {
    const std::vector<Control*> order = CreationOrder(form_.Controls());
    for (size_t i = 0; i < order.size(); ++i) {
        const ControlWindowArgs args{*this, kFirstControlId + int(i), StartsGroup(order, i)};
        controls_.push_back(CreateControlWindow(*order[i], args));
    }
    for (auto& control : controls_) control->Subject().AttachPeer(control.get());
    for (auto& control : controls_) control->Connect();
    Layout();
    VisibilityChanged();
}

void MainWindow::StartTimers() {
    for (size_t i = 0; i < timers_.size(); ++i) {
        timerPeers_.push_back(std::make_unique<TimerPeerWin32>(window_, kFirstTimerId + i));
        timers_[i]->AttachPeer(timerPeers_.back().get());
    }
}

// Centred on the work area of the window's monitor, the client area the
// form's size at the window's dots per inch.
void MainWindow::FitAndCenter() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const SIZE size = WindowSizeForClient(scale_(form_.ClientWidth()), scale_(form_.ClientHeight()),
                                              kFrameStyle, kFrameExStyle, scale_.Dpi());
        const int left = area.left + (area.right - area.left - size.cx) / 2;
        const int top = area.top + (area.bottom - area.top - size.cy) / 2;
        SetWindowPos(window_, nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        // On another monitor the window may have another scale.
        const UINT dpi = WindowDpi(window_);
        if (dpi == scale_.Dpi()) return;
        ApplyDpi(dpi);
    }
}

void MainWindow::Layout() {
    for (auto& control : controls_) control->Place(scale_.Rect(FormBounds(control->Subject())));
    UncoverOverlaidSiblings(controls_, form_);
}

void MainWindow::ApplyDpi(UINT dpi) {
    scale_ = DpiScale(dpi);
    DialogFonts fresh = DialogFonts::ForDpi(dpi);
    for (auto& control : controls_) control->ApplyFonts(fresh);
    fonts_ = std::move(fresh);  // the old fonts are in no window any more
    tooltips_->SetMaxWidth(scale_(kTooltipWidth));
    Layout();
    InvalidateRect(window_, nullptr, TRUE);
}

// ---------------------------------------------------------------- host

void MainWindow::Guarded(const std::function<void()>& action) {
    if (detached_) return;
    try {
        action();
    } catch (const std::exception& error) {
        reporter_.ReportError(error);
    } catch (...) {
        reporter_.ReportError(Error("Unexpected error"));
    }
}

void MainWindow::Dispatch(const std::function<void()>& event) {
    if (event) Guarded(event);
}

void MainWindow::VisibilityChanged() {
    for (auto& control : controls_) control->SetShown(ShownWithParents(control->Subject()));
    UncoverOverlaidSiblings(controls_, form_);
}

ControlWindow* MainWindow::WindowOf(HWND child) const {
    if (!child || GetParent(child) != window_) return nullptr;
    const int index = GetDlgCtrlID(child) - kFirstControlId;
    if (index < 0 || index >= int(controls_.size())) return nullptr;
    ControlWindow* control = controls_[size_t(index)].get();
    return control->Handle() == child ? control : nullptr;
}

// The control window that is or holds `window` (the edit part of a combo
// box); null outside this window.
HWND MainWindow::ControlHolding(HWND window) const {
    while (window && GetParent(window) != window_) window = GetParent(window);
    return window;
}

// Enter and Esc reach the window as IDOK and IDCANCEL commands when no
// button of that id exists: they are the default and the cancel button.
ControlWindow* MainWindow::KeyboardButton(int commandId) const {
    for (const auto& control : controls_) {
        if (control->Subject().Kind() != ControlKind::Button) continue;
        const auto& button = static_cast<const Button&>(control->Subject());
        if ((commandId == IDOK && button.IsDefault()) || (commandId == IDCANCEL && button.IsCancel()))
            return control.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- messages

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->HandleMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: OnClose(); return 0;
    case WM_SYSCOMMAND: return OnSysCommand(wParam, lParam);
    case WM_SIZE: OnSize(wParam); return 0;
    case WM_HOTKEY: OnHotKey(wParam); return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION: OnEndSession(wParam != FALSE, (lParam & ENDSESSION_CLOSEAPP) != 0); return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_COMMAND: OnCommand(wParam, lParam); return 0;
    case WM_NOTIFY: return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CTLCOLORSTATIC: return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR: return OnSetCursor(wParam, lParam);
    case WM_DPICHANGED: OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_DISPLAYCHANGE: Dispatch(events_.onDisplayChange); return 0;
    case WM_POWERBROADCAST: OnPowerBroadcast(wParam, lParam); return TRUE;
    case WM_HELP: OnHelp(*reinterpret_cast<const HELPINFO*>(lParam)); return TRUE;
    case WM_ACTIVATE: OnActivate(wParam); return 0;
    case DM_GETDEFID: return OnGetDefaultId();
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_NCDESTROY: OnNcDestroy(); return 0;
    default: return OtherMessage(message, wParam, lParam);
    }
}

// The form may refuse; the program's logic hides the window instead.
void MainWindow::OnClose() {
    Guarded([this] {
        if (!form_.OnCloseQuery || form_.OnCloseQuery()) closeAccepted_();
    });
}

// Minimising goes to the program, which hides the window: it never waits
// in the task bar.
LRESULT MainWindow::OnSysCommand(WPARAM command, LPARAM lParam) {
    switch (command & 0xFFF0) {
    case SC_MINIMIZE: Dispatch(events_.onMinimize); return 0;
    case SC_RESTORE: Dispatch(events_.onRestore); break;
    }
    const auto& commands = form_.SystemMenuCommands();
    const WPARAM id = command & 0xFFF0;
    if (id >= kFirstSystemMenuCommand && id < 0xF000) {
        const size_t index = (id - kFirstSystemMenuCommand) / kSystemMenuCommandStep;
        if (index < commands.size() && commands[index].onClick) {
            const std::function<void()> onClick = commands[index].onClick;  // the list may grow meanwhile
            Dispatch(onClick);
            return 0;
        }
    }
    return DefWindowProcW(window_, WM_SYSCOMMAND, command, lParam);
}

// Minimised some other way (ShowWindow by the shell): the program hides it.
void MainWindow::OnSize(WPARAM kind) {
    if (kind == SIZE_MINIMIZED) Dispatch(events_.onMinimize);
}

void MainWindow::OnHotKey(WPARAM id) {
    if (events_.onHotKey) Guarded([&] { events_.onHotKey(uint16_t(id)); });
}

void MainWindow::OnEndSession(bool sessionEnds, bool onlyThisProgram) {
    if (events_.onEndSession) Guarded([&] { events_.onEndSession(sessionEnds, onlyThisProgram); });
}

void MainWindow::OnTimer(WPARAM id) {
    for (size_t i = 0; i < timerPeers_.size(); ++i)
        if (timerPeers_[i]->Id() == id) Guarded([&] { timers_[i]->Tick(); });
}

void MainWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    ControlWindow* control = lParam ? WindowOf(reinterpret_cast<HWND>(lParam)) : KeyboardButton(id);
    if (!control) {
        OtherMessage(WM_COMMAND, wParam, lParam);
        return;
    }
    const WORD code = lParam ? HIWORD(wParam) : WORD(BN_CLICKED);
    Guarded([&] { control->Command(code); });
}

LRESULT MainWindow::OnNotify(const NMHDR& header) {
    ControlWindow* control = WindowOf(header.hwndFrom);
    if (!control) return OtherMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    LRESULT result = 0;
    Guarded([&] { result = control->Notify(header); });
    return result;
}

LRESULT MainWindow::OnCtlColorStatic(HDC dc, HWND child) {
    ControlWindow* control = WindowOf(child);
    if (!control)
        return DefWindowProcW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(child));
    return reinterpret_cast<LRESULT>(control->ColorStatic(dc));
}

LRESULT MainWindow::OnSetCursor(WPARAM wParam, LPARAM lParam) {
    ControlWindow* control = WindowOf(reinterpret_cast<HWND>(wParam));
    if (control && LOWORD(lParam) == HTCLIENT && control->SetCursorShape()) return TRUE;
    return DefWindowProcW(window_, WM_SETCURSOR, wParam, lParam);
}

// Moved to a display of another scale: fonts, controls and frame follow;
// the window keeps the top-left corner the system suggests.
void MainWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
    ApplyDpi(dpi);
    const SIZE size = WindowSizeForClient(scale_(form_.ClientWidth()), scale_(form_.ClientHeight()), kFrameStyle,
                                          kFrameExStyle, dpi);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    Dispatch(events_.onDisplayChange);
}

// Windows expects TRUE for a power event the window handles; it is given
// for all of them, since none is refused.
void MainWindow::OnPowerBroadcast(WPARAM event, LPARAM data) {
    if (event == PBT_APMRESUMEAUTOMATIC) Dispatch(events_.onResume);
    if (event == PBT_APMPOWERSTATUSCHANGE) Dispatch(events_.onPowerStatusChange);
    if (event != PBT_POWERSETTINGCHANGE || !data) return;
    const auto& setting = *reinterpret_cast<const POWERBROADCAST_SETTING*>(data);
    if (!IsEqualGUID(setting.PowerSetting, kSessionDisplayStatus) || setting.DataLength < sizeof(DWORD)) return;
    DWORD displayState = 0;
    memcpy(&displayState, setting.Data, sizeof displayState);
    if (sessionDisplay_.Woke(displayState)) Dispatch(events_.onResume);
}

void MainWindow::OnHelp(const HELPINFO& help) {
    if (help.iContextType != HELPINFO_WINDOW || !events_.onContextHelp) return;
    ControlWindow* control = WindowOf(ControlHolding(static_cast<HWND>(help.hItemHandle)));
    if (control) Guarded([&] { events_.onContextHelp(control->Subject()); });
}

// Wine sends no WM_HELP on F1; on Windows the key never reaches
// TranslateMessage, which makes the system's own WM_HELP of it, so the help
// comes once either way.
bool MainWindow::HelpKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_F1) return false;
    if (!message.hwnd || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
    if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
    const HWND focus = ControlHolding(GetFocus());
    if (!focus) return true;
    HELPINFO help{};
    help.cbSize = sizeof help;
    help.iContextType = HELPINFO_WINDOW;
    help.iCtrlId = GetDlgCtrlID(focus);
    help.hItemHandle = focus;
    GetCursorPos(&help.MousePos);
    OnHelp(help);
    return true;
}

// The focus comes back to the control that had it, as in dialog boxes.
void MainWindow::OnActivate(WPARAM state) {
    if (LOWORD(state) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) focusWhenDeactivated_ = focus;
        return;
    }
    if (IsIconic(window_)) return;
    HWND target = focusWhenDeactivated_ && IsChild(window_, focusWhenDeactivated_)
                      ? focusWhenDeactivated_
                      : GetNextDlgTabItem(window_, nullptr, FALSE);
    SetFocus(target ? target : window_);
}

LRESULT MainWindow::OnGetDefaultId() const {
    const ControlWindow* button = KeyboardButton(IDOK);
    return button ? MAKELRESULT(button->Id(), DC_HASDEFID) : 0;
}

void MainWindow::OnDestroy() {
    displayNotification_.reset();
    sessionNotifications_.reset();
    Dispatch(events_.onDestroy);
    DetachFromForm();
}

// From here on the window calls nothing of the form's objects, and they no
// longer reach the window.
void MainWindow::DetachFromForm() {
    if (!detached_) {
        form_.AttachPeer(nullptr);
        for (auto& control : controls_) control->Subject().AttachPeer(nullptr);
        for (Timer* timer : timers_) timer->AttachPeer(nullptr);
    }
    detached_ = true;
    timerPeers_.clear();
}

void MainWindow::OnNcDestroy() {
    if (tooltips_) tooltips_->OwnerDestroyed();
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
}

LRESULT MainWindow::OtherMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (events_.onMessage && !detached_) {
        LRESULT result = 0;
        bool handled = false;
        Guarded([&] { handled = events_.onMessage(message, wParam, lParam, result); });
        if (handled) return result;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace orvane
