// The program entry on Windows: the application object, the real services,
// the main window and its platform components, then the main loop.

#include <windows.h>

#include "app/form_main.h"
#include "base/log_file.h"
#include "win32/base/handles.h"
#include "win32/base/system_library.h"
#include "win32/commands/switch_requests.h"
#include "win32/commands/switch_start.h"
#include "win32/desktop/desktop_services.h"
#include "win32/desktop/monitors.h"
#include "win32/system/clock.h"
#include "win32/system/display_facts.h"
#include "win32/system/file_system.h"
#include "win32/power/power_status.h"
#include "win32/ui/folder_watch/folder_monitor.h"
#include "win32/system/folder_picker.h"
#include "win32/hot_keys/hot_keys.h"
#include "win32/picture_list/picture_list_window.h"
#include "win32/shell/file_shell.h"
#include "win32/ui/tray/notify_icon.h"
#include "win32/system/registry.h"
#include "win32/system/single_instance.h"
#include "win32/system/string_resources.h"
#include "win32/system/system_folders.h"
#include "win32/system/work_threads.h"
#include "win32/system/user_locale.h"
#include "win32/system/application.h"

namespace {

// Beside the program's other files; without a user's application data
// folder, nowhere (a log of no path is never written).
std::string LogFilePath(orvane::SystemFolders& folders) {
    const std::string localAppData = folders.LocalAppDataFolder();
    return localAppData.empty() ? std::string() : localAppData + "\\Orvane\\Orvane.log";
}

orvane::WindowEvents MainWindowEvents(orvane::TFormMain& form, orvane::SwitchRequests& switches) {
    orvane::WindowEvents events;
    events.onMinimize = [&form] { form.FormMinimize(); };
    events.onRestore = [&form] { form.FormRestore(); };
    events.onHotKey = [&form](uint16_t id) { form.HotKeyPressed(id); };
    events.onEndSession = [&form](bool sessionEnds, bool onlyThisProgram) {
        form.EndSession(sessionEnds, onlyThisProgram);
    };
    events.onDisplayChange = [&form] { form.DisplayChange(); };
    events.onResume = [&form] { form.ShowWallpaperAgain(); };
    events.onPowerStatusChange = [&form] { form.PowerStatusChanged(); };
    events.onDestroy = [&form] { form.FormDestroy(); };
    events.onContextHelp = [&form](orvane::Control& control) { form.ContextHelp(control); };
    // A later start of the program asks for the options window; an
    // installer asks the program to leave, as Windows does of a program
    // that an installer closes.
    events.onMessage = [&form, &switches](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        if (switches.Handle(message, wParam, result)) return true;
        if (message == orvane::ShowMainWindowMessage()) {
            form.FormRestore();
            result = 0;
            return true;
        }
        if (message == WM_SETTINGCHANGE || message == WM_WTSSESSION_CHANGE)
            form.SettingOrSessionChanged(message == WM_SETTINGCHANGE && wParam == SPI_SETDESKWALLPAPER);
        if (message == orvane::QuitRequestMessage()) {
            form.EndSession(true, true);
            result = 1;
            return true;
        }
        return false;
    };
    return events;
}

// The main window, its tray icon and folder watch, until the program quits.
void RunWindow(HINSTANCE instance, orvane::Win32Application& application, orvane::HotKeysWin32& hotKeys,
               orvane::FileShellWin32& shell, orvane::PlatformServices& services) {
    using namespace orvane;
    TFormMain form(services);
    SwitchRequests switches(form);
    // The texts of the string table compiled into the program.
    form.texts.SetSource([instance](int number) { return LoadStringResource(instance, number); });
    const HWND window = application.CreateMainWindow(
        form.form,
        {&form.TimerChangeWallPaper, &form.TimerSetTransparency, &form.TimerScreenSettled, &form.TimerFolderRetry,
         &form.TimerFullScreenEnded, &form.TimerScanAnswer, &form.TimerDownloadLimit},
        MainWindowEvents(form, switches));
    switches.SetWindow(window);
    hotKeys.SetWindow(window);
    shell.SetWindow(window);
    AcceptShowMainWindowMessage(window);
    const auto report = [&application](const std::exception& error) { application.ReportError(error); };
    NotifyIconWin32 trayIcon(form.NotifyIcon, report);
    FolderMonitorWin32 folderMonitor(form.DiscMonitor, report);
    form.makeFolderWatch = [report](FolderMonitor& monitor) -> std::unique_ptr<FolderMonitorPeer> {
        return std::make_unique<FolderMonitorWin32>(monitor, report);
    };

    // An error during start-up ends it there; the window is then shown so
    // that the program is not left running unseen.
    try {
        form.FormCreate();
    } catch (const std::exception& error) {
        application.ReportError(error);
        application.ShowWindowNormal();
    }
    application.Run();
}

int RunProgram(HINSTANCE instance) {
    using namespace orvane;
    LoadLibrariesOnlyFromTheSystemFolder();
    if (const std::optional<int> exitCode = RunSwitchStart()) return *exitCode;
    const SingleInstance instanceGuard;
    if (!instanceGuard.IsFirst()) {
        instanceGuard.ShowFirstInstance();
        return 0;
    }
    ComInitialization com;
    Win32Application application(instance, "Orvane");
    RegistryWin32 registry;
    FileSystemWin32 files;
    SystemFoldersWin32 folders;
    DisplayFactsWin32 display;
    MonitorListWin32 monitors;
    UserLocaleWin32 locale;
    ClockWin32 clock;
    LogFile log(LogFilePath(folders));
    DesktopServicesWin32 desktop(log);
    HotKeysWin32 hotKeys;
    FolderPickerWin32 folderPicker;
    PictureListWindowWin32 pictureList(instance, application);
    application.SetModelessWindowFilter([&pictureList](MSG& message) { return pictureList.PreTranslate(message); });
    FileShellWin32 shell;
    WorkThreadsWin32 threads([&application](const std::exception& error) { application.ReportError(error); });
    PowerStatusWin32 power;
    PlatformServices services{.registry = registry,
                              .files = files,
                              .folders = folders,
                              .display = display,
                              .monitors = monitors,
                              .locale = locale,
                              .clock = clock,
                              .desktop = desktop,
                              .hotKeys = hotKeys,
                              .dialogs = application,
                              .application = application,
                              .folderPicker = folderPicker,
                              .hotKeyDialog = application,
                              .pictureList = pictureList,
                              .aboutBox = application,
                              .log = log,
                              .threads = threads,
                              .shell = shell,
                              .power = power,
                              .moreFoldersDialog = application};

    RunWindow(instance, application, hotKeys, shell, services);
    // The window and the tray icon are gone. A thread still waiting aside
    // (on a share that does not answer, or a stalled Explorer) ends with the
    // process here, while the services it may still call are alive.
    ExitProcess(0);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunProgram(instance); }
