#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "win32/ui/dialogs/dialog_fonts.h"
#include "win32/base/handles.h"

namespace orvane {

// A short help text in a small bordered window, as the help viewer shows
// its text pop-ups: one at a time, closed by the next click or key, or when
// another window becomes active.
class HelpPopupWindow {
public:
    explicit HelpPopupWindow(HINSTANCE instance) : instance_(instance) {}
    ~HelpPopupWindow();
    HelpPopupWindow(const HelpPopupWindow&) = delete;
    HelpPopupWindow& operator=(const HelpPopupWindow&) = delete;

    // Shows `text` with the pop-up's top-left corner at `at` (screen
    // coordinates), moved as little as needed to stay on the monitor's work
    // area; the fonts are those of `owner`'s dots per inch. A pop-up shown
    // before closes.
    void Show(HWND owner, const std::string& text, POINT at);
    bool Shown() const { return window_ != nullptr; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    SIZE MeasureText(UINT dpi) const;
    void Paint(HWND window) const;

    HINSTANCE instance_;
    std::unique_ptr<RegisteredWindowClass> class_;  // registered at the first pop-up
    std::wstring text_;
    DialogFonts fonts_;
    int margin_ = 0;
    DestroyWindowPtr window_;
};

}  // namespace orvane
