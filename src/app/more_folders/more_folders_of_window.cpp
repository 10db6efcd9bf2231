// The main window's further picture folders: the dialog that lists them,
// their stored form, and a folder monitor for each, retried as the main
// folder's is while it is missing or does not answer.

#include "app/form_main.h"
#include "app/stored/stored_names.h"
#include "more_folders/more_folders_dialog.h"
#include "more_folders/more_folders_list.h"

namespace orvane {

std::vector<PictureFolder> TFormMain::AllPictureFolders(const std::string& mainFolder, bool includeSubfolders) const {
    std::vector<PictureFolder> folders{{mainFolder, includeSubfolders}};
    folders.insert(folders.end(), moreFolders.begin(), moreFolders.end());
    return folders;
}

void TFormMain::ButtonMoreFoldersClick() {
    const std::string prompt = texts.Text(TextId::ChooseFolder);
    MoreFoldersDialogContent content{
        .title = texts.Text(TextId::MoreFoldersTitle),
        .listCaption = texts.Text(TextId::MoreFoldersList),
        .addCaption = texts.Text(TextId::AddFolder),
        .removeCaption = texts.Text(TextId::RemoveFolder),
        .okCaption = "OK",
        .cancelCaption = texts.Text(TextId::Cancel),
        .mainFolder = state.imagesDir,
        .folders = moreFolders,
        .pickFolder = [this, prompt]() -> std::optional<std::string> {
            std::optional<std::string> folder = platform.folderPicker.Browse(prompt, prompt, state.imagesDir);
            if (!folder || folder->empty() || !platform.files.DirectoryExists(*folder)) return std::nullopt;
            return folder;
        }};
    const std::optional<std::vector<PictureFolder>> chosen = platform.moreFoldersDialog.EditMoreFolders(content);
    if (chosen) UseMoreFolders(*chosen);
}

// The collection and its watches follow only a list that changed.
void TFormMain::UseMoreFolders(const std::vector<PictureFolder>& folders) {
    const std::vector<PictureFolder> kept = MoreFoldersList(state.imagesDir, folders).Folders();
    if (kept == moreFolders) return;
    moreFolders = kept;
    if (moreFolders.empty())
        settings.Remove(stored::kMoreFolders);
    else
        settings.Write(stored::kMoreFolders, StoredFolderStrings(moreFolders));
    MakeMoreFolderWatches();
    LoadImageFolder(state.imagesDir, CheckBoxIncSubFolders.Checked());
}

void TFormMain::MakeMoreFolderWatches() {
    moreFolderPeers_.clear();  // before their monitors, which they call
    moreFolderMonitors_.clear();
    for (const PictureFolder& folder : moreFolders) {
        auto monitor = std::make_unique<FolderMonitor>();
        monitor->SetDirectory(folder.path);
        monitor->SetSubTree(folder.includeSubfolders);
        monitor->OnChange = [this] { DiscMonitorChange(); };
        if (makeFolderWatch) moreFolderPeers_.push_back(makeFolderWatch(*monitor));
        moreFolderMonitors_.push_back(std::move(monitor));
    }
}

void TFormMain::SetMoreFolderWatchesActive(bool active) {
    for (const auto& monitor : moreFolderMonitors_) monitor->SetActive(active);
}

void TFormMain::RetryFolderWatches() {
    DiscMonitor.Retry();
    for (const auto& monitor : moreFolderMonitors_) monitor->Retry();
}

}  // namespace orvane
