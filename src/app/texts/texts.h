#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/texts/text_id.h"

namespace orvane {

// Entry `number` of the two-language table (French at n, English at
// 1000 + n); "" for a number without text.
using TextSource = std::function<std::string(int number)>;

// The interface texts in the language chosen at start-up: text n is entry
// base + n of the table. They come from the table compiled into the
// program unless another source is set (on Windows, the string resources).
class Texts {
public:
    int LanguageBase() const { return languageBase_; }
    // French for a primary language of 0x0C, English for any other.
    void SelectLanguage(uint16_t languageId);
    void SetSource(TextSource source);
    // The text in the current language; "" when the source has none.
    std::string Text(TextId id) const;
    // Entry `number` of the compiled table.
    static std::string Lookup(int number);

private:
    int languageBase_ = 0;
    TextSource source_ = &Texts::Lookup;
};

// `text` with its markers "%1" and "%2" replaced by `first` and `second`.
std::string Substituted(std::string text, const std::string& first, const std::string& second = {});

}  // namespace orvane
