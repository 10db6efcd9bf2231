#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "about/about_box.h"
#include "system/application.h"
#include "system/dialogs.h"
#include "hot_keys/hot_key_dialog.h"
#include "more_folders/more_folders_dialog.h"
#include "ui/form.h"
#include "ui/timer.h"
#include "win32/base/error_reporter.h"
#include "win32/help/help.h"
#include "win32/ui/main_window.h"
#include "win32/ui/window_events.h"

namespace orvane {

// The application object on Windows: the main window, the main loop with
// its general error handler, the message boxes titled with the program's
// title, sounds, help and the shell.
class Win32Application final : public ApplicationShell,
                               public Dialogs,
                               public HotKeyDialog,
                               public AboutBox,
                               public MoreFoldersDialog,
                               public ErrorReporter {
public:
    // Makes the process per-monitor DPI aware and loads the common controls.
    Win32Application(HINSTANCE instance, std::string title);
    ~Win32Application() override;
    Win32Application(const Win32Application&) = delete;
    Win32Application& operator=(const Win32Application&) = delete;

    // Creates the main window, hidden, with a window for every control of
    // the form and a peer for the form and for each timer. Once only. The
    // form and timers must outlive this object, or Run must have returned.
    HWND CreateMainWindow(Form& form, std::vector<Timer*> timers, WindowEvents events);
    HWND MainWindowHandle() const;
    // A modeless window's share of the main loop: true when it took the
    // message (its keys), which is then not dispatched.
    void SetModelessWindowFilter(std::function<bool(MSG&)> filter) { modelessFilter_ = std::move(filter); }

    // The main loop, until Terminate; then the main window is destroyed
    // (WindowEvents::onDestroy runs) and Run returns.
    void Run();

    // The general error handler: an error box with the exception's message;
    // the program goes on.
    void ReportError(const std::exception& error) override;

    void HideWindow() override;
    void ShowWindowNormal() override;
    std::optional<Bounds> WindowBounds() override;
    void MoveWindowTo(int left, int top) override;
    void Terminate() override;
    void PlaySoundAlias(const std::string& alias) override;
    void OpenWithShell(const std::string& target) override;
    void OpenDocument(const std::string& path) override;
    void ShowHelpContents(const std::string& helpFile) override;
    void ShowHelpPopup(const std::string& helpFile, int context, const Control& at) override;

    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    bool Confirm(const std::string& text) override;
    std::optional<std::vector<HotKey>> EditHotKeys(const HotKeyDialogContent& content) override;
    void ShowAbout(const AboutBoxContent& content) override;
    std::optional<std::vector<PictureFolder>> EditMoreFolders(const MoreFoldersDialogContent& content) override;
    bool BoxOpen() const override { return openBoxes_ > 0; }

private:
    int ShowBox(const std::string& text, UINT flags);
    HWND VisibleMainWindow() const;
    // The owner of a box: the About box while it is open (its buttons ask
    // and tell from it), else the main window when it shows.
    HWND BoxOwner() const;

    HINSTANCE instance_;
    std::string title_;
    HelpWin32 help_;
    std::unique_ptr<MainWindow> window_;
    bool terminated_ = false;
    int openBoxes_ = 0;
    std::function<bool(MSG&)> modelessFilter_;
    HWND aboutBox_ = nullptr;
};

}  // namespace orvane
