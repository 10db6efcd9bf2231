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
};

}  // namespace orvane
