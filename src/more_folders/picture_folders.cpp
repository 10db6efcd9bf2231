#include "more_folders/picture_folders.h"

#include <unordered_set>

namespace orvane {
namespace {

constexpr const char* kWithSubfolders = "\\**";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The lower case of the two-byte UTF-8 capitals of Latin-1 (À to Þ, but
// the multiplication sign): their second byte gains 0x20.
bool IsLatinCapitalTail(unsigned char lead, unsigned char tail) {
    return lead == 0xC3 && tail >= 0x80 && tail <= 0x9E && tail != 0x97;
}

}  // namespace

std::vector<std::string> StoredFolderStrings(const std::vector<PictureFolder>& folders) {
    std::vector<std::string> strings;
    for (const PictureFolder& folder : folders)
        if (!folder.path.empty()) strings.push_back(folder.path + (folder.includeSubfolders ? kWithSubfolders : ""));
    return strings;
}

std::vector<PictureFolder> FoldersFromStored(const std::vector<std::string>& strings) {
    std::vector<PictureFolder> folders;
    std::unordered_set<std::string> seen;
    for (const std::string& text : strings) {
        PictureFolder folder{text, false};
        if (EndsWith(text, kWithSubfolders)) folder = {text.substr(0, text.size() - 3), true};
        if (folder.path.empty() || !seen.insert(FoldedPath(folder.path)).second) continue;
        folders.push_back(folder);
    }
    return folders;
}

std::string FoldedPath(const std::string& path) {
    std::string folded = path;
    for (size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (byte >= 'A' && byte <= 'Z') folded[i] = char(byte + 0x20);
        else if (byte == '/') folded[i] = '\\';
        else if (i + 1 < folded.size() && IsLatinCapitalTail(byte, static_cast<unsigned char>(folded[i + 1]))) {
            ++i;
            folded[i] = char(static_cast<unsigned char>(folded[i]) + 0x20);
        }
    }
    // Separators in a row count as one (but the two that begin a share's
    // path), and none ends a folder.
    std::string single;
    for (size_t i = 0; i < folded.size(); ++i)
        if (folded[i] != '\\' || i < 2 || single.back() != '\\') single.push_back(folded[i]);
    while (single.size() > 1 && single.back() == '\\') single.pop_back();
    return single;
}

bool SamePath(const std::string& a, const std::string& b) { return FoldedPath(a) == FoldedPath(b); }

}  // namespace orvane
