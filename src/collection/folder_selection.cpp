// Choosing the picture folder: the subfolder option and the folder history.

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
