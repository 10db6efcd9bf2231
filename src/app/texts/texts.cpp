#include "app/texts/texts.h"

#include "app/texts/text_table.h"

#include <utility>

namespace orvane {

static_assert(int(TextId::FitScreenShapeHint) == kTextCount, "every text has a name, the last one the table's last");

void Texts::SelectLanguage(uint16_t languageId) {
    languageBase_ = (languageId & 0x3FF) == 0x0C ? 0 : kEnglishBase;
}

void Texts::SetSource(TextSource source) { source_ = source ? std::move(source) : TextSource(&Texts::Lookup); }

std::string Texts::Text(TextId id) const { return source_(languageBase_ + int(id)); }

std::string Texts::Lookup(int number) {
    if (number >= 1 && number <= kTextCount) return kTextTable[size_t(number)].french;
    const int english = number - kEnglishBase;
    if (english >= 1 && english <= kTextCount) return kTextTable[size_t(english)].english;
    return {};
}

std::string Substituted(std::string text, const std::string& first, const std::string& second) {
    for (const auto& [marker, value] : {std::pair<std::string, std::string>{"%1", first}, {"%2", second}})
        if (const size_t at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
    return text;
}

}  // namespace orvane
