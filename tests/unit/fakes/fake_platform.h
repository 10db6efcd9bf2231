#pragma once

#include "app/platform_services.h"
#include "fakes/fake_about_box.h"
#include "fakes/fake_desktop_services.h"
#include "fakes/fake_file_shell.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_hot_keys.h"
#include "fakes/fake_more_folders_dialog.h"
#include "fakes/fake_picture_list_window.h"
#include "fakes/fake_power_status.h"
#include "fakes/fake_shell.h"
#include "fakes/fake_system_info.h"
#include "fakes/in_memory_registry.h"
#include "fakes/recording_log.h"
#include "fakes/fake_work_threads.h"

namespace orvane {

// Every service of the main window, faked, and the set that hands them to it.
struct FakePlatform {
    InMemoryRegistry registry;
    FakeFileSystem files;
    FakeSystemInfo system;
    FakeDesktopServices desktop;
    FakeHotKeys hotKeys;
    FakeDialogs dialogs;
    FakeApplication application;
    FakeFolderPicker folderPicker;
    FakeHotKeyDialog hotKeyDialog;
    FakePictureListWindow pictureList;
    FakeAboutBox aboutBox;
    RecordingLog log;
    FakeWorkThreads threads;
    FakeFileShell shell;
    FakePowerStatus power;
    FakeMoreFoldersDialog moreFoldersDialog;
    PlatformServices services{.registry = registry,
                              .files = files,
                              .folders = system,
                              .display = system,
                              .monitors = system,
                              .locale = system,
                              .clock = system,
                              .desktop = desktop,
                              .hotKeys = hotKeys,
                              .dialogs = dialogs,
                              .application = application,
                              .folderPicker = folderPicker,
                              .hotKeyDialog = hotKeyDialog,
                              .pictureList = pictureList,
                              .aboutBox = aboutBox,
                              .log = log,
                              .threads = threads,
                              .shell = shell,
                              .power = power,
                              .moreFoldersDialog = moreFoldersDialog};
};

}  // namespace orvane
