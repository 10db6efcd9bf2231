#pragma once

#include "system/user_locale.h"

namespace orvane {

class UserLocaleWin32 : public UserLocale {
public:
    uint16_t UserDefaultLanguage() override;
    int CompareTextIgnoringCase(const std::string& a, const std::string& b) override;
    std::string ShortTimeAfter(uint64_t milliseconds) override;
};

}  // namespace orvane
