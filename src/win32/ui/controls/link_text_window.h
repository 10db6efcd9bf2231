#pragma once

#include "win32/ui/control_window.h"

namespace orvane {

// A link-style text: blue, underlined, a hand cursor, clickable.
class LinkTextWindow final : public ControlWindow {
public:
    LinkTextWindow(LinkText& link, const ControlWindowArgs& args);
    void ShowText(const std::string& text) override;
    void Command(WORD code) override;
    HBRUSH ColorStatic(HDC dc) override;
    bool SetCursorShape() override;
    void ApplyFonts(const DialogFonts& fonts) override;

private:
    RECT Placement(const RECT& rect) override;
};

}  // namespace orvane
