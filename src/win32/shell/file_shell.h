#pragma once

#include <windows.h>

#include "system/file_shell.h"

namespace orvane {

// The shell's calls, each with COM initialised on the calling thread.
class FileShellWin32 : public FileShell {
public:
    void OpenFile(const std::string& path) override;
    void ShowInFolder(const std::string& path) override;
    bool RecycleFile(const std::string& path) override;

    // The window the shell's questions and errors belong to.
    void SetWindow(HWND window) { window_ = window; }

private:
    HWND window_ = nullptr;
};

}  // namespace orvane
