#pragma once

#include <windows.h>

#include <string>

#include "win32/base/handles.h"
#include "win32/ui/dialogs/dialog_fonts.h"

namespace orvane {

// The dialog font's text widths in dialog units at one display's dots per
// inch, measured as the dialog manager will lay them out: one horizontal
// unit is a quarter of the font's average character width over the letters
// A to Z and a to z. A few units are added for another display's scale,
// where the glyphs round differently.
class DialogTextMeasure {
public:
    explicit DialogTextMeasure(UINT dpi);
    int Width(const std::wstring& text) const;

private:
    DialogFonts fonts_;
    ReleaseDcScope dc_;
    SelectObjectScope font_;
    int averageWidth_ = 0;
};

}  // namespace orvane
