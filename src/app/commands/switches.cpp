#include "app/commands/switches.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvane {
namespace {

constexpr std::array<std::pair<Switch, const char*>, 6> kSwitchNames{{
    {Switch::Next, "next"},
    {Switch::Previous, "previous"},
    {Switch::Pause, "pause"},
    {Switch::Resume, "resume"},
    {Switch::Show, "show"},
    {Switch::Quit, "quit"},
}};

std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

ParsedCommandLine OneWord(const std::string& word) {
    if (word.size() < 2 || (word[0] != '/' && word[0] != '-'))
        return {.kind = ParsedCommandLine::Kind::Unknown, .word = word};
    const std::string name = LowerAscii(word.substr(1));
    if (name == "?") return {.kind = ParsedCommandLine::Kind::Help};
    for (const auto& [command, known] : kSwitchNames)
        if (name == known) return {.kind = ParsedCommandLine::Kind::Run, .command = command};
    return {.kind = ParsedCommandLine::Kind::Unknown, .word = word};
}

}  // namespace

// An empty word (a launcher's stray "") counts as none.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& words) {
    std::vector<std::string> given;
    for (const std::string& word : words)
        if (!word.empty()) given.push_back(word);
    if (given.empty()) return {};
    if (given.size() > 1) return {.kind = ParsedCommandLine::Kind::TooMany, .word = given[1]};
    return OneWord(given.front());
}

std::string SwitchName(Switch command) {
    for (const auto& [known, name] : kSwitchNames)
        if (known == command) return std::string("/") + name;
    return {};
}

std::optional<Switch> SwitchOfNumber(int number) {
    for (const auto& [known, name] : kSwitchNames)
        if (int(known) == number) return known;
    return std::nullopt;
}

}  // namespace orvane
