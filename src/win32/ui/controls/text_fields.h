#pragma once

#include "win32/ui/control_window.h"

namespace orvane {

// A one-line edit field. Typing reaches the control as UserEdited; the text
// the control assigns itself does not come back as an edit.
class EditWindow final : public ControlWindow {
public:
    EditWindow(Edit& edit, const ControlWindowArgs& args);
    void ShowText(const std::string& text) override;
    void SelectAllText() override;
    void Command(WORD code) override;

private:
    Edit& edit_;
    bool showing_ = false;  // our own SetWindowText is running
};

// A spin button beside its edit field. The portable control owns the
// position and writes it into the field; the window only reports the
// user's steps.
class UpDownWindow final : public ControlWindow {
public:
    UpDownWindow(UpDown& upDown, const ControlWindowArgs& args);
    void Connect() override;
    LRESULT Notify(const NMHDR& header) override;

private:
    void ShowPosition();
    UpDown& upDown_;
};

}  // namespace orvane
