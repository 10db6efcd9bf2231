#pragma once

#include <windows.h>

#include <string>

#include "win32/base/handles.h"

namespace orvane {

// One running program per account in a session. The first start owns a
// named mutex in the session's own namespace ("Local\"), named after the
// account; a later start of the same account finds it, asks the first
// one's main window to show itself, and ends.
class SingleInstance {
public:
    SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool IsFirst() const { return first_; }
    // Posts the show request to the first instance's main window, waiting a
    // little for it while the first instance is still starting; lets it
    // come to the foreground, which a background program may not do alone.
    void ShowFirstInstance() const;
    // The first instance's main window, waiting up to `waitMs` for it while
    // the first instance is still starting; null when none came.
    HWND FirstInstanceWindow(DWORD waitMs) const;
    // Lets go of the mutex, for a copy this process starts to own it.
    void Release();

private:
    std::wstring account_;
    CloseHandlePtr mutex_;
    bool first_ = true;
};

// The message by which a later start asks the running program to show its
// window. The main window accepts it from any integrity level, so that a
// copy run as administrator can still be reached from an ordinary start;
// from anyone else it does no more than show the options window.
UINT ShowMainWindowMessage();
void AcceptShowMainWindowMessage(HWND mainWindow);

// The message an installer or uninstaller sends to the main window of the
// session it runs in to have the program leave as at the end of the
// session: without a word, the start-up entry as the option says. Windows
// delivers it only from a process of the program's integrity level or
// higher, as installers run: a sandboxed process cannot close the program.
UINT QuitRequestMessage();

}  // namespace orvane
