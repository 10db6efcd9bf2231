#pragma once

#include <optional>
#include <string>

namespace orvane {

// The system's folder browser, rooted at the computer's drives, centred on
// the screen, modal.
class FolderPicker {
public:
    virtual ~FolderPicker() = default;
    // `caption` is the window title and `title` the line above the tree;
    // `selection` is preselected. The chosen folder's path as the system
    // reports it (a drive's root ends with a backslash), "" for a confirmed
    // item without a folder path, or nothing when the user cancelled.
    virtual std::optional<std::string> Browse(const std::string& caption, const std::string& title,
                                              const std::string& selection) = 0;
};

}  // namespace orvane
