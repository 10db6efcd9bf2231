#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "win32/base/system_library.h"

namespace orvane {

// The system's HTML Help viewer (HtmlHelpW of hhctrl.ocx, from the system's
// folder), loaded the first time it is needed so that a system without it
// still runs the program.
// Every help window it opened closes with this object.
class HtmlHelpViewer {
public:
    HtmlHelpViewer() = default;
    ~HtmlHelpViewer();
    HtmlHelpViewer(const HtmlHelpViewer&) = delete;
    HtmlHelpViewer& operator=(const HtmlHelpViewer&) = delete;

    // The help file's default topic in the help window, its contents beside
    // it; false when the viewer is missing or shows nothing.
    bool ShowDefaultTopic(HWND caller, const std::string& helpFile);
    // Topic `context` of the text pop-up file stored in the help file as
    // `popupFile`, with the pop-up's top centre at `at` (screen
    // coordinates); false when the viewer is missing or shows nothing.
    bool ShowTextPopup(HWND caller, const std::string& helpFile, const std::string& popupFile, int context, POINT at);

private:
    using HtmlHelpFunction = HWND(WINAPI*)(HWND caller, const wchar_t* file, UINT command, DWORD_PTR data);
    HtmlHelpFunction Function();

    bool tried_ = false;
    std::optional<SystemLibrary> library_;
    HtmlHelpFunction htmlHelp_ = nullptr;
    bool used_ = false;
};

}  // namespace orvane
