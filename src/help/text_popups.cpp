#include "help/text_popups.h"

#include <cctype>
#include <sstream>
#include <string_view>
#include <vector>

namespace orvane {
namespace {

constexpr std::string_view kTopicDirective = ".topic";

bool StartsTopic(const std::string& line) {
    if (line.size() < kTopicDirective.size()) return false;
    for (size_t i = 0; i < kTopicDirective.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != kTopicDirective[i]) return false;
    return line.size() == kTopicDirective.size() || std::isspace(static_cast<unsigned char>(line[kTopicDirective.size()]));
}

// The number after ".topic"; nothing for a symbol or anything else.
std::optional<long> TopicNumber(const std::string& line) {
    std::istringstream rest(line.substr(kTopicDirective.size()));
    std::string id;
    rest >> id;
    if (id.empty() || id.size() > 9) return std::nullopt;
    for (char c : id)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stol(id);
}

bool Blank(const std::string& line) {
    for (char c : line)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::optional<std::string> TextPopupTopic(const std::string& file, int context) {
    std::istringstream input(file);
    std::string line;
    bool inTopic = false;
    bool found = false;
    std::vector<std::string> lines;
    while (std::getline(input, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (StartsTopic(line)) {
            if (inTopic) break;
            inTopic = TopicNumber(line) == context;
            found = found || inTopic;
            continue;
        }
        if (inTopic) lines.push_back(line);
    }
    if (!found) return std::nullopt;
    size_t first = 0;
    size_t end = lines.size();
    while (first < end && Blank(lines[first])) ++first;
    while (end > first && Blank(lines[end - 1])) --end;
    std::string text;
    for (size_t i = first; i < end; ++i) text += (i == first ? "" : "\n") + lines[i];
    return text;
}

}  // namespace orvane
