#pragma once

#include <windows.h>

#include <string>

#include "ui/control.h"

namespace orvane {

// A text's rectangle widened, when a line of the text ("\n" breaks them) in
// the font is wider, so that none of it is cut: the edge the alignment holds stays in place
// (left, right, or the centre).
RECT WidenedToText(HWND window, HFONT font, const std::wstring& text, RECT rect, TextAlignment alignment);

}  // namespace orvane
