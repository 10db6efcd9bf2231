#include "collection/never_shown.h"

#include <algorithm>
#include <cctype>

#include "base/error.h"

namespace orvane {
namespace {

// The folder of a path as the scan builds its paths: folder "\" name.
std::string FolderPart(const std::string& path) {
    const size_t separator = path.rfind('\\');
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

}  // namespace

bool IsFullPath(const std::string& text) {
    const bool drive = text.size() > 3 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' &&
                       text[2] == '\\';
    const bool share = text.size() > 4 && text[0] == '\\' && text[1] == '\\' && text[2] != '\\';
    // The full paths of the POSIX systems the program is built and tested
    // on; on Windows such a line names no picture and does no harm.
    const bool posix = text.size() > 1 && text[0] == '/';
    if (!drive && !share && !posix) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*') return false;
        if (c == ':' && i != 1) return false;
    }
    return text.back() != '\\';
}

bool NeverShown::Add(const std::string& path) { return paths_.insert(path).second; }

bool NeverShown::Remove(const std::string& path) { return paths_.erase(path) != 0; }

std::vector<std::string> NeverShown::Without(const std::vector<std::string>& collection) const {
    if (paths_.empty()) return collection;
    std::vector<std::string> kept;
    kept.reserve(collection.size());
    for (const std::string& path : collection)
        if (!Contains(path)) kept.push_back(path);
    return kept;
}

bool NeverShown::DropMissing(const std::vector<std::string>& listedFolders, const std::vector<std::string>& found) {
    const std::unordered_set<std::string> listed(listedFolders.begin(), listedFolders.end());
    const std::unordered_set<std::string> present(found.begin(), found.end());
    const size_t before = paths_.size();
    for (auto at = paths_.begin(); at != paths_.end();) {
        if (listed.count(FolderPart(*at)) && !present.count(*at))
            at = paths_.erase(at);
        else
            ++at;
    }
    return paths_.size() != before;
}

std::string NeverShown::Encode() const {
    std::vector<std::string> sorted(paths_.begin(), paths_.end());
    std::sort(sorted.begin(), sorted.end());
    std::string text;
    for (const std::string& path : sorted) text += path + "\n";
    return text;
}

NeverShown NeverShown::Read(const LineSource& lines) {
    NeverShown list;
    try {
        while (const std::optional<std::string_view> line = lines(kMostPathBytes)) {
            const std::string path(*line);
            if (IsFullPath(path))
                list.paths_.insert(path);
            else
                ++list.linesDropped_;
        }
    } catch (const Error&) {
        ++list.linesDropped_;
    }
    return list;
}

}  // namespace orvane
