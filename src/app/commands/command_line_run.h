#pragma once

#include <string>

#include "app/commands/running_copy.h"
#include "app/commands/switches.h"
#include "app/texts/texts.h"

namespace orvane {

// What a start with a switch ends with: its exit code and the line it
// writes for the user ("" for none); the list of switches is the help's.
struct CommandLineOutcome {
    int exitCode = kExitDone;
    std::string message;
    bool isHelp = false;
};

// A start with a switch (not an ordinary one): the switch goes to the
// running copy, started first when none runs, but for "/quit", which then
// has nothing to do.
CommandLineOutcome RunCommandLine(const ParsedCommandLine& parsed, RunningCopy& copy, const Texts& texts);

}  // namespace orvane
