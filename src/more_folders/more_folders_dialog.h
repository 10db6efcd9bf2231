#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "more_folders/picture_folders.h"

namespace orvane {

// What the further folders' dialog shows: a line that says what the list
// holds, the list (each folder with its "Include subfolders" check), then
// Add, Remove, OK and Cancel.
struct MoreFoldersDialogContent {
    std::string title;
    std::string listCaption;
    std::string addCaption;
    std::string removeCaption;
    std::string okCaption;
    std::string cancelCaption;
    // The folder the options window holds, which the list never takes.
    std::string mainFolder;
    std::vector<PictureFolder> folders;
    // Add: the folder chosen in the folder picker, or nothing.
    std::function<std::optional<std::string>()> pickFolder;
};

// The modal dialog: the folders as the user left them at OK, or nothing
// when it was cancelled.
class MoreFoldersDialog {
public:
    virtual ~MoreFoldersDialog() = default;
    virtual std::optional<std::vector<PictureFolder>> EditMoreFolders(const MoreFoldersDialogContent& content) = 0;
};

}  // namespace orvane
