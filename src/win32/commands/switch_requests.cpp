#include "win32/commands/switch_requests.h"

#include "app/commands/switch_handling.h"

namespace orvane {
namespace {

UINT SwitchWorkMessage() {
    static const UINT message = RegisterWindowMessageW(L"Brenhault.Orvane.SwitchWork");
    return message;
}

}  // namespace

UINT SwitchRequestMessage() {
    static const UINT message = RegisterWindowMessageW(L"Brenhault.Orvane.Switch");
    return message;
}

// A request posted rather than sent waits for no answer: it is not taken.
bool SwitchRequests::Handle(UINT message, WPARAM wParam, LRESULT& result) {
    if (message == SwitchRequestMessage()) {
        result = LRESULT(CommandAnswer::NotUnderstood);
        const std::optional<Switch> command = SwitchOfNumber(int(wParam));
        if (!command || (InSendMessageEx(nullptr) & ISMEX_SEND) == 0) return true;
        const CommandAnswer answer = AnswerToSwitch(form_, *command);
        if (answer == CommandAnswer::Done) {
            pending_.push_back(*command);
            PostMessageW(window_, SwitchWorkMessage(), 0, 0);
        }
        result = LRESULT(answer);
        return true;
    }
    if (message == SwitchWorkMessage()) {
        result = 0;
        if (pending_.empty()) return true;
        const Switch command = pending_.front();
        pending_.pop_front();
        CarryOutSwitch(form_, command);
        return true;
    }
    return false;
}

}  // namespace orvane
