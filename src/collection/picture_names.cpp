#include "collection/picture_names.h"

#include "image/picture.h"

namespace orvane {
namespace {

constexpr size_t kLongestCaption = 30;
// A longer name keeps its start and its end, where similar names (a date,
// a number) differ, around one "…": 30 characters in all.
constexpr size_t kKeptStart = 14;
constexpr size_t kKeptEnd = 15;
constexpr const char* kEllipsis = "\u2026";

// Byte offset of the character after the first `count` UTF-8 characters,
// or npos when the text holds no more than `count` characters.
size_t OffsetAfterCharacters(const std::string& text, size_t count) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == count) return i;
        ++characters;
    }
    return std::string::npos;
}

size_t CharacterCount(const std::string& text) {
    size_t characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    return characters;
}

}  // namespace

bool IsPictureFileName(const std::string& name) { return HasPictureExtension(name); }

std::string PictureCaption(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    // A name that is only an extension (".jpg") is its own caption.
    const std::string stem = dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    if (OffsetAfterCharacters(stem, kLongestCaption) == std::string::npos) return stem;
    const size_t characters = CharacterCount(stem);
    return stem.substr(0, OffsetAfterCharacters(stem, kKeptStart)) + kEllipsis +
           stem.substr(OffsetAfterCharacters(stem, characters - kKeptEnd));
}

std::string ScanEntryText(const std::string& fileName, const std::string& fullPath) {
    return fileName + ";" + fullPath;
}

}  // namespace orvane
