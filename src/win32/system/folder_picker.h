#pragma once

#include "system/folder_picker.h"

namespace orvane {

// The shell's folder browser (SHBrowseForFolderW), rooted at the
// computer's drives.
class FolderPickerWin32 : public FolderPicker {
public:
    std::optional<std::string> Browse(const std::string& caption, const std::string& title,
                                      const std::string& selection) override;
};

}  // namespace orvane
