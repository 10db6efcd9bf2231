#pragma once

#include <windows.h>

#include "win32/base/handles.h"

namespace orvane {

// The window's text font and its underlined variant for link texts, at one
// display's dots per inch. "MS Shell Dlg 2" 8 pt is the system's scalable
// dialog font: its metrics match the classic 8 pt dialog layouts at 96 dpi.
struct DialogFonts {
    DeleteObjectPtr<HFONT> text;
    DeleteObjectPtr<HFONT> link;

    static DialogFonts ForDpi(UINT dpi);
};

}  // namespace orvane
