#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "win32/base/handles.h"

namespace orvane {

// The window's one tooltip window, with a tool for each control that has a
// hint. The tooltip watches each control's mouse messages itself
// (subclassing), so that it works for controls the parent never hears of.
class Tooltips {
public:
    Tooltips(HWND owner, HINSTANCE instance);
    // Adds, changes or (for an empty text) removes the control's tip.
    void SetTip(HWND control, const std::string& text);
    // Longest line, in device pixels, before the tip wraps.
    void SetMaxWidth(int pixels);
    // The owner is being destroyed, and the tooltip window with it.
    void OwnerDestroyed() { (void)window_.release(); }

private:
    TOOLINFOW ToolFor(HWND control) const;
    bool HasTool(HWND control) const;
    HWND owner_;
    DestroyWindowPtr window_;
};

}  // namespace orvane
