#pragma once

#include <optional>

#include "app/commands/command_answer.h"
#include "app/commands/switches.h"

namespace orvane {

// The copy of the program running for the user, as a start with a switch
// reaches it.
class RunningCopy {
public:
    virtual ~RunningCopy() = default;
    // A copy of this user runs, or is starting, in this session.
    virtual bool Runs() = 0;
    // Starts one, as an ordinary start does; false when it could not be.
    virtual bool Start() = 0;
    // The copy's answer, waited for a few seconds at most; none when it
    // did not answer (hung, gone, or out of reach of this process).
    virtual std::optional<CommandAnswer> Send(Switch command) = 0;
};

}  // namespace orvane
