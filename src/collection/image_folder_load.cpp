// The picture collection: a scan of the folder (and its subfolders on
// request), sorted, with captions, and a monitor that reloads it when the
// folder changes.

#include <algorithm>

#include "app/form_main.h"
#include "collection/picture_names.h"

namespace orvane {

std::string TFormMain::FolderCaption(size_t count) const {
    return texts.Text(7) + " (" + std::to_string(count) + ")";
}

void TFormMain::LoadImageFolder(const std::string& folder, bool includeSubfolders) {
    DiscMonitor.SetActive(false);
    state.imageCaptions.clear();
    state.imagePaths.clear();
    state.scanEntries.clear();

    std::vector<std::string> ancestors;
    ScanFolder(folder, includeSubfolders, ancestors);

    std::sort(state.scanEntries.begin(), state.scanEntries.end(), [this](const ScanEntry& a, const ScanEntry& b) {
        return platform.system.CompareTextIgnoringCase(a.text, b.text) < 0;
    });
    for (const ScanEntry& entry : state.scanEntries) {
        state.imagePaths.push_back(entry.path);
        state.imageCaptions.push_back(PictureCaption(entry.name));
    }

    GroupBoxImageFolder.SetCaption(FolderCaption(state.imagePaths.size()));
    GroupBoxImageFolder.Repaint();
    RebuildTrayMenu();

    DiscMonitor.SetDirectory(folder);
    DiscMonitor.SetSubTree(includeSubfolders);
    DiscMonitor.SetActive(true);
}

// Depth first, in the order the system lists the entries. A folder reached
// again through a link to one of its ancestors is not entered, so every
// scan ends.
void TFormMain::ScanFolder(const std::string& folder, bool includeSubfolders, std::vector<std::string>& ancestors) {
    const std::optional<std::string> identity = platform.files.FolderIdentity(folder);
    if (identity) {
        if (std::find(ancestors.begin(), ancestors.end(), *identity) != ancestors.end()) return;
        ancestors.push_back(*identity);
    }
    platform.files.ListFolder(folder, [&](const FolderEntry& entry) {
        if (entry.name.empty() || entry.name[0] == '.') return;
        const std::string path = folder + "\\" + entry.name;
        if (entry.directory) {
            if (includeSubfolders) ScanFolder(path, true, ancestors);
            return;
        }
        if (entry.hidden || !IsPictureFileName(entry.name)) return;
        state.scanEntries.push_back({entry.name, path, ScanEntryText(entry.name, path)});
    });
    if (identity) ancestors.pop_back();
    GroupBoxImageFolder.SetCaption(FolderCaption(state.scanEntries.size()));
    GroupBoxImageFolder.Repaint();
}

// A change waits on messages it sends (the desktop refresh, the label
// messages), and the monitor's synchronous hand-over is answered then: a
// load would run in the middle of the change, between the new file and the
// storing of what it shows. A change and a load never overlap: the load
// waits for the change's end.
void TFormMain::DiscMonitorChange() {
    if (state.changeInProgress) {
        folderChangedDuringChange_ = true;
        return;
    }
    LoadImageFolder(state.imagesDir, CheckBoxIncSubFolders.Checked());
}

}  // namespace orvane
