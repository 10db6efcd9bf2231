#include "app/picture_actions/tray_tip.h"

#include <algorithm>
#include <vector>

namespace orvane {
namespace {

constexpr const char* kEllipsis = "\u2026";

// The UTF-8 length of the character that starts with `lead`.
size_t CharacterBytes(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The characters of a text, as their bytes.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (size_t at = 0; at < text.size();) {
        const size_t bytes = std::min(CharacterBytes(static_cast<unsigned char>(text[at])), text.size() - at);
        characters.push_back(text.substr(at, bytes));
        at += bytes;
    }
    return characters;
}

}  // namespace

size_t TrayTipUnits(const std::string& text) {
    size_t units = 0;
    for (const std::string& character : Characters(text))
        units += character == "&" ? 3 : (character.size() == 4 ? 2 : 1);
    return units;
}

std::string WithMiddleEllipsis(const std::string& text, size_t units) {
    if (TrayTipUnits(text) <= units) return text;
    if (units == 0) return {};
    const std::vector<std::string> characters = Characters(text);
    // The head takes half of what the ellipsis leaves, the tail the rest.
    const size_t room = units - 1;
    std::string head;
    size_t first = 0;
    for (size_t used = 0; first < characters.size(); ++first) {
        const size_t cost = TrayTipUnits(characters[first]);
        if (used + cost > room / 2) break;
        used += cost;
        head += characters[first];
    }
    std::string tail;
    size_t last = characters.size();
    for (size_t used = TrayTipUnits(head); last > first; --last) {
        const size_t cost = TrayTipUnits(characters[last - 1]);
        if (used + cost > room) break;
        used += cost;
        tail.insert(0, characters[last - 1]);
    }
    return head + kEllipsis + tail;
}

std::string TrayTipText(const std::string& name, const std::string& folder, const std::string& timing) {
    const size_t breaks = 2;
    const size_t fixed = TrayTipUnits(timing) + breaks;
    const size_t left = kTrayTipLength > fixed ? kTrayTipLength - fixed : 0;
    const size_t nameUnits = TrayTipUnits(name);
    // The folder takes what the name leaves, down to its ellipsis alone;
    // then the name is cut to what is left.
    const size_t folderRoom = left > nameUnits + 1 ? left - nameUnits : 1;
    const std::string shortFolder = WithMiddleEllipsis(folder, folderRoom);
    const size_t nameRoom = left > TrayTipUnits(shortFolder) ? left - TrayTipUnits(shortFolder) : 0;
    return WithMiddleEllipsis(name, nameRoom) + "\n" + shortFolder + "\n" + timing;
}

}  // namespace orvane
