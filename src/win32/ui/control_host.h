#pragma once

#include <windows.h>

#include <functional>

#include "win32/ui/dialogs/dialog_fonts.h"
#include "win32/ui/dpi_scaling.h"
#include "win32/ui/tooltips.h"

namespace orvane {

// What a control's window needs from the window that holds it.
class ControlHost {
public:
    virtual HWND Window() const = 0;
    virtual HINSTANCE Instance() const = 0;
    virtual const DpiScale& Scale() const = 0;
    virtual const DialogFonts& Fonts() const = 0;
    virtual Tooltips& Tips() = 0;
    // Runs a call into the program's logic: an exception it raises goes to
    // the general error handler.
    virtual void Guarded(const std::function<void()>& action) = 0;
    // A control was shown or hidden: the windows of its children follow.
    virtual void VisibilityChanged() = 0;

protected:
    ~ControlHost() = default;
};

}  // namespace orvane
