#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "ui/control.h"
#include "win32/ui/control_host.h"

namespace orvane {

// How the window of a control is created: its place in the navigation
// order comes from the window that holds it.
struct ControlWindowArgs {
    ControlHost& host;
    int id;
    bool startsGroup;  // first of a group of radio buttons, or alone
};

// The window of one control, a child of the main window. The main window
// forwards the control's notifications to it; every call it makes into the
// control's events already runs guarded by the main window.
class ControlWindow : public ControlPeer {
public:
    ~ControlWindow() override = default;
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    Control& Subject() const { return control_; }
    HWND Handle() const { return window_; }
    int Id() const { return id_; }

    void ShowText(const std::string& text) override;
    void ShowChecked(bool) override {}
    void ShowVisible(bool) override { host_.VisibilityChanged(); }
    void ShowEnabled(bool enabled) override;
    void ShowHint(const std::string& hint) override;
    void Repaint() override;
    void TakeFocus() override;
    void SelectAllText() override {}
    void ShowItems(const std::vector<std::string>&, int) override {}

    // WM_COMMAND notification code from the control.
    virtual void Command(WORD) {}
    // WM_NOTIFY from the control; the answer to the message.
    virtual LRESULT Notify(const NMHDR&) { return 0; }
    // WM_CTLCOLORSTATIC: prepares the device context, returns the brush.
    virtual HBRUSH ColorStatic(HDC dc);
    // WM_SETCURSOR over the control: true when it set the cursor.
    virtual bool SetCursorShape() { return false; }
    // Runs once every control of the window has its window.
    virtual void Connect() {}
    virtual void ApplyFonts(const DialogFonts& fonts);
    // Moves the window to its place in device pixels.
    void Place(const RECT& rect);
    // Shows or hides the window, as the control and its parents are visible.
    void SetShown(bool shown);

protected:
    ControlWindow(Control& control, const ControlWindowArgs& args);
    // Creates the window; the caption is the control's.
    void Create(const wchar_t* className, DWORD style, DWORD exStyle = 0, void* createParam = nullptr,
                const std::string& text = {});
    // The window's place for the control's place: lists add their drop-down
    // part, texts widen to fit.
    virtual RECT Placement(const RECT& rect) { return rect; }
    const RECT& PlacedRect() const { return placed_; }
    DWORD NavigationStyle(bool takesFocus) const;
    std::wstring WindowText() const;
    ControlHost& Host() const { return host_; }
    bool StartsGroup() const { return startsGroup_; }

private:
    Control& control_;
    ControlHost& host_;
    int id_;
    bool startsGroup_;
    HWND window_ = nullptr;
    RECT placed_{};
};

}  // namespace orvane
