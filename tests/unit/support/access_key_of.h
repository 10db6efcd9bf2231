#pragma once

#include <cctype>
#include <string>

namespace orvane {

// The key a caption marks with "&", lowered; "" when it marks none.
inline std::string AccessKeyOf(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const unsigned char first = static_cast<unsigned char>(caption[i + 1]);
        if (first < 0x80) return std::string(1, char(std::tolower(first)));
        // A UTF-8 letter: é and É differ by one bit in their second byte.
        std::string letter = caption.substr(i + 1, 2);
        letter[1] = char(letter[1] | 0x20);
        return letter;
    }
    return {};
}

}  // namespace orvane
