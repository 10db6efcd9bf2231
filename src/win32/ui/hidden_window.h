#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "win32/base/handles.h"

namespace orvane {

// A hidden top-level window of the calling thread, with no task-bar entry,
// that hands its messages to a handler. It is top-level rather than
// message-only because message-only windows miss broadcasts such as
// "TaskbarCreated". Create and destroy it on the user-interface thread.
class HiddenWindow {
public:
    // Returns the message's result, or nothing to leave it to DefWindowProcW.
    using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

    explicit HiddenWindow(Handler handler);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    HWND Handle() const { return window_.get(); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Handler handler_;
    DestroyWindowPtr window_;
};

}  // namespace orvane
