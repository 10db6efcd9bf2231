#pragma once

#include <string>
#include <string_view>

namespace orvane::test {

// `text` as the name of a parameterised case, which may hold only letters,
// digits and '_': a minus sign before a digit reads "Minus", and each run of
// other characters becomes one '_'. Empty text is "Empty".
inline std::string CaseName(std::string_view text) {
    const auto isAsciiDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isAsciiLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    std::string name;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isAsciiDigit(c) || isAsciiLetter(c))
            name += c;
        else if (c == '-' && i + 1 < text.size() && isAsciiDigit(text[i + 1]))
            name += "Minus";
        else if (name.empty() || name.back() != '_')
            name += '_';
    }
    return name.empty() ? "Empty" : name;
}

// A number as part of a case name: "36", or "Minus36" for -36.
inline std::string NumberName(long long number) {
    return number < 0 ? "Minus" + std::to_string(-number) : std::to_string(number);
}

}  // namespace orvane::test
