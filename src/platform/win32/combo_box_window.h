#pragma once

#include "platform/win32/control_window.h"

namespace orvane {

// An editable drop-down list. Choosing an entry and typing reach the
// control; what the control shows itself does not come back.
class ComboBoxWindow final : public ControlWindow {
public:
    ComboBoxWindow(ComboBox& comboBox, const ControlWindowArgs& args);
    void ShowText(const std::string& text) override;
    void ShowItems(const std::vector<std::string>& items, int selected) override;
    void SelectAllText() override;
    void Command(WORD code) override;

private:
    RECT Placement(const RECT& rect) override;
    ComboBox& comboBox_;
    bool showing_ = false;  // our own changes of the list or text are running
};

}  // namespace orvane
