// Choosing the picture folder: the subfolder option and the folder history.

#include <algorithm>

#include "app/form_main.h"
#include "platform/error.h"

namespace orvane {
namespace {

constexpr int kSavedHistoryEntries = 10;

std::string HistoryValueName(int index) { return "ComboBoxImageFolder" + std::to_string(index); }

}  // namespace

// The Windows directory's subfolders can hold thousands of pictures: the
// option is refused there with a warning. Unchecking the box runs this
// handler again, nested, which loads and stores the unchecked state.
void TFormMain::CheckBoxIncSubFoldersClick() {
    if (state.imagesDir == state.windowsDir && CheckBoxIncSubFolders.Checked()) {
        platform.dialogs.ShowMessage(texts.Text(48));
        CheckBoxIncSubFolders.SetChecked(false);
    }
    LoadImageFolder(state.imagesDir, CheckBoxIncSubFolders.Checked());
    settings.Write(CheckBoxIncSubFolders.Name(), CheckBoxIncSubFolders.Checked());
}

namespace {

std::string RemoveTrailingBackslash(const std::string& text) {
    return !text.empty() && text.back() == '\\' ? text.substr(0, text.size() - 1) : text;
}

}  // namespace

// The new folder: the subfolder option is switched off for the Windows
// directory (which runs its handler), then the collection is loaded and
// the folder stored.
void TFormMain::UseFolder(const std::string& folder) {
    state.imagesDir = folder;
    if (state.imagesDir == state.windowsDir) CheckBoxIncSubFolders.SetChecked(false);
    LoadImageFolder(state.imagesDir, CheckBoxIncSubFolders.Checked());
    settings.Write("ImagesDir", state.imagesDir);
}

// An entry chosen from the list is used as it stands, untested.
void TFormMain::ComboBoxImageFolderClick() { UseFolder(ComboBoxImageFolder.Text()); }

void TFormMain::ComboBoxImageFolderExit() {
    const std::string text = RemoveTrailingBackslash(ComboBoxImageFolder.Text());
    ComboBoxImageFolder.SetText(text);
    if (text == state.imagesDir) return;
    if (!platform.files.DirectoryExists(text)) {
        platform.dialogs.ShowMessage(texts.Text(49));
        ComboBoxImageFolder.SelectAllText();
        ComboBoxImageFolder.Focus();
        return;
    }
    if (ComboBoxImageFolder.FindExact(text) < 0) ComboBoxImageFolder.AddItem(text);
    UseFolder(text);
}

void TFormMain::ButtonBrowseClick() {
    const std::string prompt = texts.Text(50);
    const std::optional<std::string> selection =
        platform.folderPicker.Browse(prompt, prompt, ComboBoxImageFolder.Text());
    if (!selection || *selection == state.imagesDir || !platform.files.DirectoryExists(*selection)) return;
    ComboBoxImageFolder.SetText(*selection);
    if (ComboBoxImageFolder.FindExact(*selection) < 0) ComboBoxImageFolder.AddItem(*selection);
    UseFolder(ComboBoxImageFolder.Text());
    SaveFolderHistory();
}

// The ten newest entries, the newest under index 0.
void TFormMain::SaveFolderHistory() {
    const std::vector<std::string>& entries = ComboBoxImageFolder.Items();
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < std::min(count, kSavedHistoryEntries); ++i)
        settings.Write(HistoryValueName(i), entries[size_t(count - 1 - i)]);
}

// The saved history comes back oldest first: from index 9 down to 0, each
// value that exists and is not empty, untested.
void TFormMain::RestoreFolderHistory(RegistryKey& key) {
    for (int index = kSavedHistoryEntries - 1; index >= 0; --index) {
        const std::string name = HistoryValueName(index);
        try {
            if (!key.ValueExists(name)) continue;
            const std::string folder = key.ReadString(name);
            if (!folder.empty()) ComboBoxImageFolder.AddItem(folder);
        } catch (const Error& error) {
            platform.dialogs.ShowError(error.what());
        }
    }
    if (ComboBoxImageFolder.Items().empty()) ComboBoxImageFolder.AddItem(state.imagesDir);
    const int current = ComboBoxImageFolder.FindExact(state.imagesDir);
    if (current >= 0)
        ComboBoxImageFolder.SetItemIndex(current);
    else
        ComboBoxImageFolder.SetText(state.imagesDir);
}

}  // namespace orvane
