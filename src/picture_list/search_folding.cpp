#include "picture_list/search_folding.h"

#include <cstdint>

namespace orvane {
namespace {

// U+00C0 to U+00FF, each letter as it is searched ("" for the signs of the
// block, which stand for themselves).
constexpr const char* kLatin1[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // C0-CF
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // D0-DF
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // E0-EF
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y",   // F0-FF
};

// U+0100 to U+017F (Latin Extended-A), mostly capital and small in pairs.
constexpr const char* kLatinExtendedA[128] = {
    "a",  "a",  "a",  "a",  "a",  "a",  "c",  "c",  "c", "c", "c", "c", "c", "c", "d", "d",     // 100
    "d",  "d",  "e",  "e",  "e",  "e",  "e",  "e",  "e", "e", "e", "e", "g", "g", "g", "g",     // 110
    "g",  "g",  "g",  "g",  "h",  "h",  "h",  "h",  "i", "i", "i", "i", "i", "i", "i", "i",     // 120
    "i",  "i",  "ij", "ij", "j",  "j",  "k",  "k",  "k", "l", "l", "l", "l", "l", "l", "l",     // 130
    "l",  "l",  "l",  "n",  "n",  "n",  "n",  "n",  "n", "n", "n", "n", "o", "o", "o", "o",     // 140
    "o",  "o",  "oe", "oe", "r",  "r",  "r",  "r",  "r", "r", "s", "s", "s", "s", "s", "s",     // 150
    "s",  "s",  "t",  "t",  "t",  "t",  "t",  "t",  "u", "u", "u", "u", "u", "u", "u", "u",     // 160
    "u",  "u",  "u",  "u",  "w",  "w",  "y",  "y",  "y", "z", "z", "z", "z", "z", "z", "s",     // 170
};

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The code point at `at` and its length in bytes; a length of 0 for a byte
// that starts no well-formed sequence.
std::pair<uint32_t, size_t> Decode(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return uint8_t(text[i]); };
    const uint8_t lead = byte(at);
    size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) return {0, 0};
    uint32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return {0, 0};
    return {code, length};
}

bool IsCombiningAccent(uint32_t code) { return code >= 0x0300 && code <= 0x036F; }

// The folded form of one code point beyond ASCII.
void AppendFolded(std::string& out, uint32_t code, std::string_view original) {
    if (code >= 0xC0 && code < 0x100 && *kLatin1[code - 0xC0]) {
        out += kLatin1[code - 0xC0];
    } else if (code >= 0x100 && code < 0x180) {
        out += kLatinExtendedA[code - 0x100];
    } else if (IsCombiningAccent(code)) {
        // dropped: "e" followed by U+0301 is searched as "e"
    } else if ((code >= 0x391 && code <= 0x3A9 && code != 0x3A2) || (code >= 0x410 && code <= 0x42F)) {
        AppendUtf8(out, code + 0x20);
    } else if (code >= 0x400 && code <= 0x40F) {
        AppendUtf8(out, code + 0x50);
    } else {
        out += original;
    }
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (uint8_t(c) < 0x80) {
            folded += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            ++at;
            continue;
        }
        const auto [code, length] = Decode(text, at);
        if (length == 0) {
            folded += c;
            ++at;
            continue;
        }
        AppendFolded(folded, code, text.substr(at, length));
        at += length;
    }
    return folded;
}

}  // namespace orvane
