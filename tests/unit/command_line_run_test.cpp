// A start with a switch: the running copy gets it, started first when none
// runs (but for /quit); the exit code and the line say how it went.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/commands/command_line_run.h"

namespace orvane {
namespace {

class FakeRunningCopy : public RunningCopy {
public:
    bool running = true;
    bool startWorks = true;
    std::optional<CommandAnswer> answer = CommandAnswer::Done;
    std::vector<std::string> calls;

    bool Runs() override { return running; }
    bool Start() override {
        calls.push_back("start");
        running = startWorks;
        return startWorks;
    }
    std::optional<CommandAnswer> Send(Switch command) override {
        calls.push_back("send " + SwitchName(command));
        return running ? answer : std::nullopt;
    }
};

class CommandLineRun : public ::testing::Test {
protected:
    CommandLineRun() { texts.SelectLanguage(0x0409); }
    CommandLineOutcome Run(const std::vector<std::string>& words) {
        return RunCommandLine(ParseCommandLine(words), copy, texts);
    }
    Texts texts;
    FakeRunningCopy copy;
};

TEST_F(CommandLineRun, TheRunningCopysAnswerGivesTheExitCodeAndTheLine) {
    struct Case {
        std::optional<CommandAnswer> answer;
        int exitCode;
        std::string message;
    } cases[] = {
        {CommandAnswer::Done, 0, ""},
        {CommandAnswer::NoPictures, 1, "/previous refused: the folder holds no pictures"},
        {CommandAnswer::NoPreviousWallpaper, 1, "/previous refused: no previous wallpaper to go back to"},
        {CommandAnswer::BoxOpen, 1, "/previous refused: a box of Orvane's is waiting for an answer"},
        {CommandAnswer::NotUnderstood, 1, "/previous refused: the Orvane running does not know this switch"},
        {std::nullopt, 1, "Orvane is not answering"},
    };
    for (const Case& c : cases) {
        copy.answer = c.answer;
        const CommandLineOutcome outcome = Run({"-PREVIOUS"});
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.message;
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_FALSE(outcome.isHelp);
    }
    EXPECT_EQ(copy.calls, std::vector<std::string>(6, "send /previous"));
}

TEST_F(CommandLineRun, WithNoCopyRunningEverySwitchButQuitStartsOneFirst) {
    for (const char* word : {"/next", "/previous", "/pause", "/resume", "/show"}) {
        copy = FakeRunningCopy{};
        copy.running = false;
        EXPECT_EQ(Run({word}).exitCode, 0) << word;
        EXPECT_EQ(copy.calls, (std::vector<std::string>{"start", std::string("send ") + word})) << word;
    }
    copy = FakeRunningCopy{};
    copy.running = false;
    const CommandLineOutcome quit = Run({"/quit"});
    EXPECT_EQ(quit.exitCode, 0);
    EXPECT_EQ(quit.message, "");
    EXPECT_TRUE(copy.calls.empty());
}

TEST_F(CommandLineRun, ACopyThatCannotBeStartedIsACodeOneWithItsLine) {
    copy.running = false;
    copy.startWorks = false;
    const CommandLineOutcome outcome = Run({"/next"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.message, "Orvane could not be started");
    EXPECT_EQ(copy.calls, std::vector<std::string>{"start"});
}

TEST_F(CommandLineRun, UnknownSwitchesAndTwoSwitchesAreCodeTwoAndReachNoCopy) {
    copy.running = false;
    const CommandLineOutcome unknown = Run({"/bogus"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.message, "Unknown switch: /bogus (orvane.exe /? lists them)");
    const CommandLineOutcome two = Run({"/next", "/quit"});
    EXPECT_EQ(two.exitCode, 2);
    EXPECT_EQ(two.message, "One switch at a time: /quit is one too many");
    EXPECT_TRUE(copy.calls.empty());
}

TEST_F(CommandLineRun, TheHelpListsEverySwitchInTheUsersLanguage) {
    for (const uint16_t language : {uint16_t(0x0409), uint16_t(0x040C)}) {
        texts.SelectLanguage(language);
        const CommandLineOutcome help = Run({"/?"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.isHelp);
        for (const char* name : {"/next", "/previous", "/pause", "/resume", "/show", "/quit"})
            EXPECT_NE(help.message.find(name), std::string::npos) << name;
    }
    texts.SelectLanguage(0x040C);
    EXPECT_EQ(Run({"/x"}).message, "Option inconnue : /x (orvane.exe /? les donne)");
    EXPECT_TRUE(copy.calls.empty());
}

}  // namespace
}  // namespace orvane
