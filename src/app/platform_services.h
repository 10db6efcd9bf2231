#pragma once

#include "base/program_log.h"
#include "system/application.h"
#include "desktop/desktop_services.h"
#include "system/dialogs.h"
#include "system/file_system.h"
#include "system/folder_picker.h"
#include "hot_keys/hot_key_dialog.h"
#include "hot_keys/hot_keys.h"
#include "system/registry.h"
#include "system/system_info.h"

namespace orvane {

// The operating-system services the program's logic runs against: the real
// ones on Windows, fakes in the native tests.
struct PlatformServices {
    Registry& registry;
    FileSystem& files;
    SystemInfo& system;
    DesktopServices& desktop;
    HotKeys& hotKeys;
    Dialogs& dialogs;
    ApplicationShell& application;
    FolderPicker& folderPicker;
    HotKeyDialog& hotKeyDialog;
    ProgramLog& log;
};

}  // namespace orvane
