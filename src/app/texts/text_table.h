#pragma once

#include <array>

namespace orvane {

inline constexpr int kTextCount = 138;
inline constexpr int kEnglishBase = 1000;

struct TextPair {
    const char* french;
    const char* english;
};

// Entry n holds text n; entry 0 is unused.
extern const std::array<TextPair, kTextCount + 1> kTextTable;

// The product's web site, opened by the link texts.
inline constexpr const char* kWebsiteAddress = "https://orvane.example.org/";

}  // namespace orvane
