#pragma once

#include <windows.h>

#include <string>

namespace orvane {

// A question answered Yes or No, Yes the default. Esc, Alt+F4 and the
// close button answer No: a message box with Yes and No has neither, so
// the question is a task dialog, and a message box only where the common
// controls have no task dialog.
bool AskYesNo(HWND owner, const std::wstring& title, const std::wstring& text);

// The same question in a message box.
bool AskYesNoInMessageBox(HWND owner, const std::wstring& title, const std::wstring& text);

}  // namespace orvane
