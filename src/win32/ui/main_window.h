#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "system/session_display.h"
#include "ui/form.h"
#include "ui/timer.h"
#include "win32/ui/control_host.h"
#include "win32/ui/control_window.h"
#include "win32/base/error_reporter.h"
#include "win32/ui/timer_peer.h"
#include "win32/base/handles.h"
#include "win32/ui/window_events.h"

namespace orvane {

// The window class of the main window, by which a later start finds it.
inline constexpr const wchar_t* kMainWindowClassName = L"OrvaneMainWindow";

// The program's main window: a fixed dialog frame around the form's
// controls, laid out at the window's dots per inch, and the owner of the
// form's timers. It is created hidden. Every call it makes into the
// program's logic runs under the general error handler.
//
// The form, its controls and the timers must outlive the window, or the
// window must have been destroyed with Destroy() first.
class MainWindow final : public FormPeer, private ControlHost {
public:
    MainWindow(HINSTANCE instance, Form& form, std::vector<Timer*> timers, WindowEvents events,
               ErrorReporter& reporter, std::function<void()> closeAccepted);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Handle() const { return window_; }
    bool Visible() const { return window_ && IsWindowVisible(window_); }
    // The end of the program: onDestroy runs, then the form, its controls
    // and the timers lose their peers.
    void Destroy();
    void ShowCaption(const std::string& caption) override;
    void ShowSystemMenuCommand(size_t index, const std::string& caption) override;
    // F1 on the window or one of its controls: the help on the control that
    // has the focus, as the title bar's "?" gives it. True when it was F1.
    bool HelpKey(const MSG& message);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Creation.
    void CreateFrame();
    void CreateControls();
    void StartTimers();
    void FitAndCenter();
    void Layout();
    void ApplyDpi(UINT dpi);

    // ControlHost.
    HWND Window() const override { return window_; }
    HINSTANCE Instance() const override { return instance_; }
    const DpiScale& Scale() const override { return scale_; }
    const DialogFonts& Fonts() const override { return fonts_; }
    Tooltips& Tips() override { return *tooltips_; }
    void Guarded(const std::function<void()>& action) override;
    void VisibilityChanged() override;

    // Messages.
    void OnClose();
    LRESULT OnSysCommand(WPARAM command, LPARAM lParam);
    void OnSize(WPARAM kind);
    void OnHotKey(WPARAM id);
    void OnEndSession(bool sessionEnds, bool onlyThisProgram);
    void OnTimer(WPARAM id);
    void OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(const NMHDR& header);
    LRESULT OnCtlColorStatic(HDC dc, HWND control);
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnPowerBroadcast(WPARAM event, LPARAM data);
    void WatchSessionDisplay();
    void OnHelp(const HELPINFO& help);
    void OnActivate(WPARAM state);
    LRESULT OnGetDefaultId() const;
    void OnDestroy();
    void WatchSessionChanges();
    void OnNcDestroy();
    LRESULT OtherMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void Dispatch(const std::function<void()>& event);
    void DetachFromForm();
    ControlWindow* WindowOf(HWND child) const;
    HWND ControlHolding(HWND window) const;
    ControlWindow* KeyboardButton(int commandId) const;

    HINSTANCE instance_;
    Form& form_;
    std::vector<Timer*> timers_;
    WindowEvents events_;
    ErrorReporter& reporter_;
    std::function<void()> closeAccepted_;
    RegisteredWindowClass mainClass_;
    RegisteredWindowClass paintAreaClass_;
    HWND window_ = nullptr;
    DpiScale scale_;
    SessionDisplayWatch sessionDisplay_;
    UnregisterPowerSettingNotificationPtr displayNotification_;
    // WM_WTSSESSION_CHANGE for this session, while registered.
    class SessionNotifications;
    std::unique_ptr<SessionNotifications> sessionNotifications_;
    DialogFonts fonts_;
    std::unique_ptr<Tooltips> tooltips_;
    std::vector<std::unique_ptr<ControlWindow>> controls_;  // in creation order
    std::vector<std::unique_ptr<TimerPeerWin32>> timerPeers_;
    HWND focusWhenDeactivated_ = nullptr;
    bool detached_ = false;  // no more calls into the form's objects
};

}  // namespace orvane
