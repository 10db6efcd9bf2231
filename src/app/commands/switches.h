#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane {

// What a start of the program with a switch asks of the copy running for
// the user.
enum class Switch { Next = 1, Previous, Pause, Resume, Show, Quit };

// The exit codes of a start with a switch.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitBadSwitch = 2;

struct ParsedCommandLine {
    enum class Kind {
        None,       // no switch: an ordinary start
        Run,        // one switch the program knows: `command`
        Help,       // "/?": the list of switches
        Unknown,    // `word` is no switch the program knows
        TooMany,    // more than one switch
    };
    Kind kind = Kind::None;
    Switch command = Switch::Show;
    std::string word{};
};

// The words after the program's name: "/next" or "-next", in any letter
// case; one at most.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& words);

// The switch's name as written in the help ("/next").
std::string SwitchName(Switch command);

// The switch a number stands for in the request to the running copy.
std::optional<Switch> SwitchOfNumber(int number);

}  // namespace orvane
