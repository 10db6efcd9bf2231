#pragma once

#include <windows.h>

#include <deque>

#include "app/commands/switches.h"

namespace orvane {

class TFormMain;

// The running copy's side of a start with a switch: the request, sent by
// that start and answered at once, and the work, which the window posts to
// itself so that it runs from its own message loop, never inside a call
// of its own that let the request in.
//
// The request keeps the system's default message filter, as the quit
// request does: only a process of this one's integrity level or higher, on
// this session's desktop, gets it through.
class SwitchRequests {
public:
    explicit SwitchRequests(TFormMain& form) : form_(form) {}
    void SetWindow(HWND window) { window_ = window; }
    // True when `message` is one of the two; `result` is then the answer.
    bool Handle(UINT message, WPARAM wParam, LRESULT& result);

private:
    TFormMain& form_;
    HWND window_ = nullptr;
    // The switches answered Done and not carried out yet, in order: a work
    // message posted by anyone else finds none.
    std::deque<Switch> pending_;
};

// The request a start with a switch sends (WPARAM: the switch's number;
// the result: a CommandAnswer).
UINT SwitchRequestMessage();

}  // namespace orvane
