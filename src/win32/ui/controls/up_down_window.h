#pragma once

#include "win32/ui/control_window.h"

namespace orvane {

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
