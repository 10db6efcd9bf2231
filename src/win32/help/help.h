#pragma once

#include <windows.h>

#include <string>

#include "win32/help/help_popup_window.h"
#include "win32/help/html_help_viewer.h"

namespace orvane {

// The program's help on Windows: a compiled HTML Help file, shown by the
// system's help viewer, with the pop-up texts of its "popups.txt".
class HelpWin32 {
public:
    explicit HelpWin32(HINSTANCE instance) : popup_(instance) {}

    // The help file's default topic with its contents; the pages in the
    // browser where the viewer would show none of them (a file marked as
    // downloaded, one on a share); the shell opens the file when the viewer
    // cannot. Nothing happens when the file is missing.
    void ShowContents(HWND owner, const std::string& helpFile);
    // The pop-up text of `context` with its top-left corner at the top-left
    // corner of `control` (the cursor when there is no control). Where the
    // viewer shows no text pop-ups, the topic is read from the help file and
    // shown in a pop-up window of the program's own. Nothing happens when the
    // file or the topic is missing.
    void ShowPopup(HWND owner, const std::string& helpFile, int context, HWND control);

private:
    HtmlHelpViewer viewer_;
    HelpPopupWindow popup_;
};

}  // namespace orvane
