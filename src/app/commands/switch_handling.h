#pragma once

#include "app/commands/command_answer.h"
#include "app/commands/switches.h"

namespace orvane {

class TFormMain;

// A switch received by the running copy, in two steps: the answer, told at
// once to the start that sent it, then, when it is Done, the work, once
// the request has been answered (the request may come in while the window
// itself waits on another program).
CommandAnswer AnswerToSwitch(TFormMain& form, Switch command);
void CarryOutSwitch(TFormMain& form, Switch command);

}  // namespace orvane
