#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "more_folders/more_folders_dialog.h"
#include "more_folders/more_folders_list.h"

namespace orvane {

// The further folders' dialog: records what it showed; `user` edits the
// list as the user's clicks would (Add through the content's folder
// picker) and gives true for OK, false for Cancel.
class FakeMoreFoldersDialog : public MoreFoldersDialog {
public:
    std::optional<std::vector<PictureFolder>> EditMoreFolders(const MoreFoldersDialogContent& content) override {
        shown.push_back(content);
        MoreFoldersList list(content.mainFolder, content.folders);
        if (!user || !user(content, list)) return std::nullopt;
        return list.Folders();
    }

    std::vector<MoreFoldersDialogContent> shown;
    std::function<bool(const MoreFoldersDialogContent&, MoreFoldersList&)> user;
};

}  // namespace orvane
