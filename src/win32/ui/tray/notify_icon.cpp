#include "win32/ui/tray/notify_icon.h"

#include <shellapi.h>

#include <cwchar>
#include <string>

#include "win32/ui/tray/popup_menu.h"
#include "win32/base/utf.h"
#include "base/scope_exit.h"

namespace orvane {
namespace {

// The shell's tray tooltip drops a lone "&" and underlines the letter after
// "&&": it takes three to show one "&" of a file name as written.
std::string TooltipLiteral(const std::string& text) {
    std::string literal;
    literal.reserve(text.size());
    for (char c : text) literal += c == '&' ? std::string("&&&") : std::string(1, c);
    return literal;
}

// The icon is known to the shell by its window and this number, not by a
// GUID: a GUID binds the icon to the path of the executable.
constexpr UINT kIconId = 1;
constexpr UINT kTrayCallbackMessage = WM_APP + 1;

NOTIFYICONDATAW IconData(HWND window) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = kIconId;
    return data;
}

// Copies the text into a fixed field of N units with its terminating null;
// a cut never splits a surrogate pair.
template <size_t N>
void CopyText(wchar_t (&field)[N], const std::string& text) {
    const std::wstring wide = WideFromUtf8(text);
    constexpr size_t capacity = N - 1;
    size_t length = wide.size() < capacity ? wide.size() : capacity;
    if (length < wide.size() && length > 0 && IS_HIGH_SURROGATE(wide[length - 1])) --length;
    wmemcpy(field, wide.data(), length);
    field[length] = L'\0';
}

}  // namespace

NotifyIconWin32::NotifyIconWin32(NotifyIcon& icon, ReportErrorFunction reportError)
    : icon_(icon),
      reportError_(std::move(reportError)),
      // Broadcast to every top-level window when the task bar is (re)created,
      // e.g. after Explorer restarted: the icon must then be added again.
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")),
      window_([this](UINT message, WPARAM wParam, LPARAM lParam) { return HandleMessage(message, wParam, lParam); }) {
    // An elevated process would not receive the broadcast from a shell that
    // runs at a lower integrity level without this exception.
    if (taskbarCreated_) ChangeWindowMessageFilterEx(window_.Handle(), taskbarCreated_, MSGFLT_ALLOW, nullptr);
    icon_.AttachPeer(this);
}

NotifyIconWin32::~NotifyIconWin32() {
    animation_.Stop();
    Remove();
    icon_.AttachPeer(nullptr);
}

void NotifyIconWin32::Update(const NotifyIcon& icon) {
    if (icon.Active())
        Show(icon);
    else
        Remove();
}

void NotifyIconWin32::Animate(const NotifyIcon& icon, bool animated) {
    if (!animated) {
        animation_.Stop();
        return;
    }
    std::vector<HICON> frames = images_.Frames(icon.Images());
    if (frames.size() < 2) return;
    animation_.Start(window_.Handle(), kIconId, std::move(frames), DWORD(icon.AnimateDelay()));
}

void NotifyIconWin32::ShowBalloon(const std::string& title, const std::string& text) {
    if (!shown_) return;
    NOTIFYICONDATAW data = IconData(window_.Handle());
    data.uFlags = NIF_INFO;
    data.dwInfoFlags = NIIF_WARNING;
    CopyText(data.szInfoTitle, title);
    CopyText(data.szInfo, text);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void NotifyIconWin32::Show(const NotifyIcon& icon) {
    NOTIFYICONDATAW data = IconData(window_.Handle());
    data.uFlags = NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = kTrayCallbackMessage;
    CopyText(data.szTip, tipHidden_ ? std::string() : TooltipLiteral(icon.Hint()));
    // While the animation runs its thread owns the picture; only the tip
    // and the callback change.
    if (!shown_ || !animation_.Running()) {
        data.uFlags |= NIF_ICON;
        data.hIcon = images_.Frames(icon.Images()).front();
    }
    if (shown_) {
        Shell_NotifyIconW(NIM_MODIFY, &data);
        return;
    }
    // The shell may time out while busy (at log-on) and still have added
    // the icon: a failed add is tried as a change. Without a task bar both
    // fail, and "TaskbarCreated" brings the icon later.
    shown_ = Shell_NotifyIconW(NIM_ADD, &data) || Shell_NotifyIconW(NIM_MODIFY, &data);
}

void NotifyIconWin32::HideTip(bool hidden) {
    tipHidden_ = hidden;
    if (shown_) Show(icon_);
}

void NotifyIconWin32::Remove() {
    if (!shown_) return;
    NOTIFYICONDATAW data = IconData(window_.Handle());
    Shell_NotifyIconW(NIM_DELETE, &data);
    shown_ = false;
}

std::optional<LRESULT> NotifyIconWin32::HandleMessage(UINT message, WPARAM, LPARAM lParam) {
    if (message == kTrayCallbackMessage) {
        // Without NIM_SETVERSION the shell sends the mouse message in lParam.
        MouseOnIcon(UINT(lParam));
        return 0;
    }
    if (taskbarCreated_ && message == taskbarCreated_) {
        shown_ = false;
        images_.FollowTaskbarSize();
        CallReportingErrors(reportError_, [this] { Update(icon_); });
        CallReportingErrors(reportError_, [this] {
            if (icon_.OnTaskbarCreated) icon_.OnTaskbarCreated();
        });
        return 0;
    }
    // A new scale for the display, or new system metrics: the icon is drawn
    // again at the task bar's size.
    if (message == WM_SETTINGCHANGE || message == WM_DISPLAYCHANGE || message == WM_DPICHANGED) {
        if (images_.FollowTaskbarSize() && shown_) CallReportingErrors(reportError_, [this] { Update(icon_); });
        return std::nullopt;
    }
    return std::nullopt;
}

void NotifyIconWin32::MouseOnIcon(UINT mouseMessage) {
    switch (mouseMessage) {
        // A double click also brings button-up messages: the window is
        // restored and the double-click handler runs, both on purpose.
        case WM_LBUTTONUP:
            CallReportingErrors(reportError_, [this] {
                if (icon_.OnRestore) icon_.OnRestore();
            });
            break;
        case WM_LBUTTONDBLCLK:
            CallReportingErrors(reportError_, [this] {
                if (icon_.OnDblClick) icon_.OnDblClick();
            });
            break;
        case WM_RBUTTONUP:
            CallReportingErrors(reportError_, [this] { ShowMenu(); });
            break;
        default:
            break;
    }
}

void NotifyIconWin32::ShowMenu() {
    PopupMenu* menu = icon_.Menu();
    if (!menu) return;
    // GetCursorPos keeps negative coordinates of monitors left of or above
    // the primary one.
    POINT at{};
    if (!GetCursorPos(&at)) return;
    menu->SetOpenedAt(at.x, at.y);
    // A popup menu closes on a click outside it only when its owner is the
    // foreground window; our window is hidden, so bring it forward first.
    SetForegroundWindow(window_.Handle());
    // The tooltip, still shown or shown again while the pointer rests on the
    // icon, would lie over the menu's last items: the icon has no tip while
    // its menu is open.
    HideTip(true);
    std::optional<MenuChoice> choice;
    {
        const ScopeExit tipBack([this] { HideTip(false); });
        choice = TrackPopupMenuChoice(*menu, window_.Handle(), at);
    }
    // A message to the owner after the menu closed, so that the next right
    // click on the icon opens the menu instead of closing it at once.
    PostMessageW(window_.Handle(), WM_NULL, 0, 0);
    if (!choice) return;
    if (choice->child)
        menu->Choose(choice->index, *choice->child);
    else
        menu->Choose(choice->index);
}

}  // namespace orvane
