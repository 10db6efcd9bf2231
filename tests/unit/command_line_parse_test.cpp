// The switches of a start: one at most, "/" or "-", in any letter case.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/switches.h"

namespace orvane {
namespace {

using Kind = ParsedCommandLine::Kind;

struct ParseCase {
    std::vector<std::string> words;
    Kind kind;
    Switch command;    // for Run
    std::string word;  // for Unknown and TooMany
};

TEST(CommandLineParse, TakesOneKnownSwitchInAnyCaseAndRefusesTheRest) {
    const ParseCase cases[] = {
        {{}, Kind::None, Switch::Show, ""},
        {{""}, Kind::None, Switch::Show, ""},
        {{"/next"}, Kind::Run, Switch::Next, ""},
        {{"-next"}, Kind::Run, Switch::Next, ""},
        {{"/NEXT"}, Kind::Run, Switch::Next, ""},
        {{"-Previous"}, Kind::Run, Switch::Previous, ""},
        {{"/pause"}, Kind::Run, Switch::Pause, ""},
        {{"/Resume"}, Kind::Run, Switch::Resume, ""},
        {{"/show"}, Kind::Run, Switch::Show, ""},
        {{"/QUIT"}, Kind::Run, Switch::Quit, ""},
        {{"", "/next", ""}, Kind::Run, Switch::Next, ""},
        {{"/?"}, Kind::Help, Switch::Show, ""},
        {{"-?"}, Kind::Help, Switch::Show, ""},
        {{"/bogus"}, Kind::Unknown, Switch::Show, "/bogus"},
        {{"next"}, Kind::Unknown, Switch::Show, "next"},
        {{"/"}, Kind::Unknown, Switch::Show, "/"},
        {{"/nex"}, Kind::Unknown, Switch::Show, "/nex"},
        {{"/nextt"}, Kind::Unknown, Switch::Show, "/nextt"},
        {{"//next"}, Kind::Unknown, Switch::Show, "//next"},
        {{"C:\\Pictures"}, Kind::Unknown, Switch::Show, "C:\\Pictures"},
        {{"/next", "/pause"}, Kind::TooMany, Switch::Show, "/pause"},
        {{"/next", "/next"}, Kind::TooMany, Switch::Show, "/next"},
        {{"/bogus", "/next"}, Kind::TooMany, Switch::Show, "/next"},
    };
    for (const ParseCase& c : cases) {
        std::string line;
        for (const std::string& word : c.words) line += "[" + word + "]";
        const ParsedCommandLine parsed = ParseCommandLine(c.words);
        EXPECT_EQ(parsed.kind, c.kind) << line;
        if (c.kind == Kind::Run) {
            EXPECT_EQ(parsed.command, c.command) << line;
        }
        if (c.kind == Kind::Unknown || c.kind == Kind::TooMany) {
            EXPECT_EQ(parsed.word, c.word) << line;
        }
    }
}

TEST(CommandLineParse, EachSwitchHasItsNameAndNumberBack) {
    for (const Switch command :
         {Switch::Next, Switch::Previous, Switch::Pause, Switch::Resume, Switch::Show, Switch::Quit}) {
        EXPECT_EQ(SwitchOfNumber(int(command)), command);
        const ParsedCommandLine parsed = ParseCommandLine({SwitchName(command)});
        EXPECT_EQ(parsed.kind, Kind::Run) << SwitchName(command);
        EXPECT_EQ(parsed.command, command) << SwitchName(command);
    }
    for (const int number : {0, 7, -1, 1000}) EXPECT_FALSE(SwitchOfNumber(number)) << number;
}

}  // namespace
}  // namespace orvane
