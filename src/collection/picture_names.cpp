#include "collection/picture_names.h"

#include "platform/codecs/picture.h"

namespace orvane {
namespace {

constexpr size_t kLongestCaption = 30;
constexpr size_t kCutCaption = 27;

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

}  // namespace

bool IsPictureFileName(const std::string& name) { return HasPictureExtension(name); }

std::string PictureCaption(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    const std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    if (OffsetAfterCharacters(stem, kLongestCaption) == std::string::npos) return stem;
    return stem.substr(0, OffsetAfterCharacters(stem, kCutCaption)) + "..";
}

std::string ScanEntryText(const std::string& fileName, const std::string& fullPath) {
    return fileName + ";" + fullPath;
}

}  // namespace orvane
