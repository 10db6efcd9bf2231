#pragma once

#include <windows.h>

#include <optional>

#include "ui/notify_icon.h"
#include "win32/base/callback_errors.h"
#include "win32/ui/hidden_window.h"
#include "win32/ui/tray/tray_icon_animation.h"
#include "win32/ui/tray/tray_icon_images.h"

namespace orvane {

// The notification-area icon of a NotifyIcon. It attaches itself to the
// icon on construction (showing it when the icon is active) and detaches
// and removes it on destruction; the NotifyIcon must outlive it. Create it
// on the user-interface thread. Errors of the icon's handlers and menu
// clicks go to reportError.
class NotifyIconWin32 final : public NotifyIconPeer {
public:
    NotifyIconWin32(NotifyIcon& icon, ReportErrorFunction reportError);
    ~NotifyIconWin32() override;
    NotifyIconWin32(const NotifyIconWin32&) = delete;
    NotifyIconWin32& operator=(const NotifyIconWin32&) = delete;

    void Update(const NotifyIcon& icon) override;
    void Animate(const NotifyIcon& icon, bool animated) override;
    void ShowBalloon(const std::string& title, const std::string& text) override;

    // The window that receives the icon's mouse messages.
    HWND Window() const { return window_.Handle(); }

private:
    std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void MouseOnIcon(UINT mouseMessage);
    void ShowMenu();
    void Show(const NotifyIcon& icon);
    // Takes the tooltip off (or puts it back) while the menu is open.
    void HideTip(bool hidden);
    void Remove();

    NotifyIcon& icon_;
    ReportErrorFunction reportError_;
    const UINT taskbarCreated_;
    TrayIconImages images_;
    HiddenWindow window_;
    bool shown_ = false;
    bool tipHidden_ = false;
    TrayIconAnimation animation_;  // last: its thread stops before the icons and the window go
};

}  // namespace orvane
