#include "win32/ui/text_fit.h"

#include "win32/base/handles.h"

#include <algorithm>

namespace orvane {
namespace {

// The widest of the lines that "\n" breaks the text into: DT_SINGLELINE
// would measure them as one.
LONG WidestLine(HDC dc, const std::wstring& text) {
    LONG widest = 0;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(L'\n', start), text.size());
        RECT measured{0, 0, 0, 0};
        DrawTextW(dc, text.c_str() + start, int(end - start), &measured, DT_CALCRECT | DT_SINGLELINE);
        widest = std::max(widest, measured.right - measured.left);
        start = end + 1;
    }
    return widest;
}

}  // namespace

RECT WidenedToText(HWND window, HFONT font, const std::wstring& text, RECT rect, TextAlignment alignment) {
    ReleaseDcScope dc(window);
    if (!dc.Get() || text.empty()) return rect;
    SelectObjectScope selected(dc.Get(), font);
    const LONG missing = WidestLine(dc.Get(), text) - (rect.right - rect.left);
    if (missing <= 0) return rect;
    switch (alignment) {
    case TextAlignment::Left: rect.right += missing; break;
    case TextAlignment::Right: rect.left -= missing; break;
    case TextAlignment::Center:
        rect.left -= missing / 2;
        rect.right += missing - missing / 2;
        break;
    }
    return rect;
}

}  // namespace orvane
