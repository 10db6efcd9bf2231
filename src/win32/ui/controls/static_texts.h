#pragma once

#include "win32/ui/control_window.h"

namespace orvane {

// The windows of the STATIC class, which grow to their text.

// A label of one line, or of lines broken at "\n" when it is aligned
// right or centred; it grows, as the alignment holds it, when a line is
// wider than its place.
class LabelWindow final : public ControlWindow {
public:
    LabelWindow(Label& label, const ControlWindowArgs& args);
    void ShowText(const std::string& text) override;

private:
    RECT Placement(const RECT& rect) override;
    TextAlignment alignment_;
};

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
