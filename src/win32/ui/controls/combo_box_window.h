#pragma once

#include "win32/ui/control_window.h"

namespace orvane {

// An editable drop-down list. Choosing an entry, typing and Enter reach the
// control; what the control shows itself does not come back.
//
// OnExit runs when the focus moves to another control of the same window,
// not when it leaves the window (another program, or the window hiding):
// the check it makes must not pop up over another program or after the
// window went to the tray.
class ComboBoxWindow final : public ControlWindow {
public:
    ComboBoxWindow(ComboBox& comboBox, const ControlWindowArgs& args);
    ~ComboBoxWindow() override;
    void ShowText(const std::string& text) override;
    void ShowItems(const std::vector<std::string>& items, int selected) override;
    void SelectAllText() override;
    void Command(WORD code) override;

private:
    static LRESULT CALLBACK EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self);
    RECT Placement(const RECT& rect) override;
    bool FocusStaysInWindow() const;
    bool ListOpen() const;

    ComboBox& comboBox_;
    HWND edit_ = nullptr;      // the box's edit part, which holds the focus
    HWND focusGoesTo_ = nullptr;  // where the focus went when the edit part lost it
    bool showing_ = false;  // our own changes of the list or text are running
};

}  // namespace orvane
