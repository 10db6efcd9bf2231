#pragma once

#include <optional>
#include <string>

#include "ui/control.h"

namespace orvane {

// The application object: the main window's place on screen and the task
// bar, the main loop, sounds, help and the shell.
class ApplicationShell {
public:
    virtual ~ApplicationShell() = default;
    // The main window and its task-bar entry leave or come back.
    virtual void HideWindow() = 0;
    virtual void ShowWindowNormal() = 0;
    // The main window's frame on the virtual screen, in physical pixels,
    // shown or not; none before the window exists.
    virtual std::optional<Bounds> WindowBounds() = 0;
    // Its top-left corner there, its size kept.
    virtual void MoveWindowTo(int left, int top) = 0;
    // Ends the main loop; the window is then destroyed.
    virtual void Terminate() = 0;
    // Plays a system sound alias asynchronously, with no default sound.
    virtual void PlaySoundAlias(const std::string& alias) = 0;
    // Opens a document or address with its program ("open").
    virtual void OpenWithShell(const std::string& target) = 0;
    // Opens a file of the program's own in the user's program for its
    // kind; raises Error when the shell cannot.
    virtual void OpenDocument(const std::string& path) = 0;
    // Shows the contents of the help file.
    virtual void ShowHelpContents(const std::string& helpFile) = 0;
    // Shows one topic of the help file as a pop-up at the top-left corner of
    // a control of the main window.
    virtual void ShowHelpPopup(const std::string& helpFile, int context, const Control& at) = 0;
};

}  // namespace orvane
