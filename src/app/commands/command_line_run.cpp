#include "app/commands/command_line_run.h"

namespace orvane {
namespace {

CommandLineOutcome Refused(const Texts& texts, TextId reason, Switch command) {
    return {.exitCode = kExitRefused, .message = Substituted(texts.Text(reason), SwitchName(command))};
}

CommandLineOutcome OutcomeOf(CommandAnswer answer, Switch command, const Texts& texts) {
    switch (answer) {
    case CommandAnswer::Done: return {};
    case CommandAnswer::NoPictures: return Refused(texts, TextId::SwitchRefusedNoPictures, command);
    case CommandAnswer::NoPreviousWallpaper: return Refused(texts, TextId::SwitchRefusedNoPrevious, command);
    case CommandAnswer::BoxOpen: return Refused(texts, TextId::SwitchRefusedBoxOpen, command);
    case CommandAnswer::NotUnderstood: break;
    }
    return Refused(texts, TextId::SwitchNotUnderstood, command);
}

}  // namespace

CommandLineOutcome RunCommandLine(const ParsedCommandLine& parsed, RunningCopy& copy, const Texts& texts) {
    switch (parsed.kind) {
    case ParsedCommandLine::Kind::None: return {};
    case ParsedCommandLine::Kind::Help: return {.message = texts.Text(TextId::SwitchList), .isHelp = true};
    case ParsedCommandLine::Kind::Unknown:
        return {.exitCode = kExitBadSwitch, .message = Substituted(texts.Text(TextId::UnknownSwitch), parsed.word)};
    case ParsedCommandLine::Kind::TooMany:
        return {.exitCode = kExitBadSwitch, .message = Substituted(texts.Text(TextId::OneSwitchOnly), parsed.word)};
    case ParsedCommandLine::Kind::Run: break;
    }
    if (!copy.Runs()) {
        if (parsed.command == Switch::Quit) return {};
        if (!copy.Start()) return {.exitCode = kExitRefused, .message = texts.Text(TextId::CopyNotStarted)};
    }
    const std::optional<CommandAnswer> answer = copy.Send(parsed.command);
    if (!answer) return {.exitCode = kExitRefused, .message = texts.Text(TextId::CopyNotAnswering)};
    return OutcomeOf(*answer, parsed.command, texts);
}

}  // namespace orvane
