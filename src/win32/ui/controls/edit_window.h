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

}  // namespace orvane
