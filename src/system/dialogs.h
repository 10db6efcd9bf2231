#pragma once

#include <string>

namespace orvane {

// Modal message boxes, titled with the application's title.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void ShowMessage(const std::string& text) = 0;  // OK button
    virtual void ShowError(const std::string& text) = 0;    // error icon, OK button
    // Yes (the default) or No (also Esc); true for Yes.
    virtual bool Confirm(const std::string& text) = 0;
    // A box of these, or of the general error handler, is open now (its
    // modal loop runs the program's timers meanwhile).
    virtual bool BoxOpen() const = 0;
};

}  // namespace orvane
