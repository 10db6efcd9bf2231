#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "hot_keys/hot_key_dialog.h"
#include "win32/help/help.h"

namespace orvane {

// The hot key dialog on Windows: a row for each label with the system's hot
// key control, then OK, Cancel and Help. Modal to `owner`; without an owner
// it comes to the front by itself. Help, F1 and the title bar's "?" show the
// content's pop-up topic through `help`; the check's complaints appear in a
// message box titled `boxTitle`. An error raised by the check closes the
// dialog and is raised again here.
std::optional<std::vector<HotKey>> ShowHotKeyDialog(HINSTANCE instance, HWND owner, const std::wstring& boxTitle,
                                                    const HotKeyDialogContent& content, HelpWin32& help);

}  // namespace orvane
