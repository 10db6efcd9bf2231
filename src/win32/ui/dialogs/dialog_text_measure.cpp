#include "win32/ui/dialogs/dialog_text_measure.h"

#include <algorithm>

namespace orvane {
namespace {

constexpr int kTextSlack = 3;

}  // namespace

DialogTextMeasure::DialogTextMeasure(UINT dpi)
    : fonts_(DialogFonts::ForDpi(dpi)), dc_(nullptr), font_(dc_.Get(), fonts_.text.get()) {
    SIZE letters{};
    static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (dc_.Get() && GetTextExtentPoint32W(dc_.Get(), kLetters, 52, &letters)) averageWidth_ = (letters.cx / 26 + 1) / 2;
    averageWidth_ = std::max(averageWidth_, 1);
}

int DialogTextMeasure::Width(const std::wstring& text) const {
    SIZE size{};
    if (!dc_.Get() || !GetTextExtentPoint32W(dc_.Get(), text.c_str(), int(text.size()), &size)) return 0;
    return (size.cx * 4 + averageWidth_ - 1) / averageWidth_ + kTextSlack;
}

}  // namespace orvane
