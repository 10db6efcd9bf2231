#pragma once

#include "about/about_box.h"
#include "base/program_log.h"
#include "system/application.h"
#include "system/clock.h"
#include "desktop/desktop_services.h"
#include "desktop/monitor_list.h"
#include "system/dialogs.h"
#include "system/display_facts.h"
#include "system/file_shell.h"
#include "system/file_system.h"
#include "system/folder_picker.h"
#include "system/power_status.h"
#include "hot_keys/hot_key_dialog.h"
#include "hot_keys/hot_keys.h"
#include "more_folders/more_folders_dialog.h"
#include "picture_list/picture_list_window.h"
#include "system/registry.h"
#include "system/work_threads.h"
#include "system/system_folders.h"
#include "system/user_locale.h"

namespace orvane {

// The operating-system services the program's logic runs against: the real
// ones on Windows, fakes in the native tests.
struct PlatformServices {
    Registry& registry;
    FileSystem& files;
    SystemFolders& folders;
    DisplayFacts& display;
    MonitorList& monitors;
    UserLocale& locale;
    Clock& clock;
    DesktopServices& desktop;
    HotKeys& hotKeys;
    Dialogs& dialogs;
    ApplicationShell& application;
    FolderPicker& folderPicker;
    HotKeyDialog& hotKeyDialog;
    PictureListWindow& pictureList;
    AboutBox& aboutBox;
    ProgramLog& log;
    WorkThreads& threads;
    FileShell& shell;
    PowerStatus& power;
    MoreFoldersDialog& moreFoldersDialog;
};

}  // namespace orvane
