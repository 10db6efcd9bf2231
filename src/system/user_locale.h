#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// The user's language and the order of text in the user's default locale.
class UserLocale {
public:
    virtual ~UserLocale() = default;
    virtual uint16_t UserDefaultLanguage() = 0;
    // Locale-aware comparison ignoring case: negative, zero or positive.
    virtual int CompareTextIgnoringCase(const std::string& a, const std::string& b) = 0;
};

}  // namespace orvane
