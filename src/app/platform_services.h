#pragma once

#include "platform/application.h"
#include "platform/desktop_services.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/folder_picker.h"
#include "platform/hot_key_dialog.h"
#include "platform/hot_keys.h"
#include "platform/registry.h"
#include "platform/system_info.h"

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
};

}  // namespace orvane
