#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "more_folders/more_folders_dialog.h"

namespace orvane {

// The further folders' dialog on Windows: its line of text, the list of
// folders (a list view whose check box beside each folder takes its
// subfolders too), Add... and Remove below it on the left, OK and Cancel
// on the right. Modal to `owner`; without one it comes to the front by
// itself. Errors of the folder picker close it and are raised again here.
std::optional<std::vector<PictureFolder>> ShowMoreFoldersDialog(HINSTANCE instance, HWND owner,
                                                                const MoreFoldersDialogContent& content);

}  // namespace orvane
