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
    // The local time of day `milliseconds` from now, in the user's short
    // time format, without seconds ("14:35", "2:35 PM").
    virtual std::string ShortTimeAfter(uint64_t milliseconds) = 0;
};

}  // namespace orvane
