#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// The interface texts in the language chosen at start-up: text n is entry
// base + n of the table (French at n, English at 1000 + n).
class Texts {
public:
    int LanguageBase() const { return languageBase_; }
    // French for a primary language of 0x0C, English for any other.
    void SelectLanguage(uint16_t languageId);
    // Text n in the current language; a number without text gives "".
    std::string Text(int n) const;
    // Entry `number` of the two-language table.
    static std::string Lookup(int number);

private:
    int languageBase_ = 0;
};

}  // namespace orvane
