#include "platform/win32/text_fit.h"

#include "platform/win32/gdi_handles.h"

namespace orvane {

RECT WidenedToText(HWND window, HFONT font, const std::wstring& text, RECT rect, TextAlignment alignment) {
    ReleaseDcScope dc(window);
    if (!dc.Get() || text.empty()) return rect;
    SelectObjectScope selected(dc.Get(), font);
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc.Get(), text.c_str(), int(text.size()), &measured, DT_CALCRECT | DT_SINGLELINE);
    const LONG missing = (measured.right - measured.left) - (rect.right - rect.left);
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
