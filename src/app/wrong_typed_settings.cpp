// Settings stored with another type than the program writes (by hand, or
// by another program): named together in one box at start-up, then stored
// again with the value the program took in their place, so that the next
// start says nothing.

#include "app/form_main.h"

namespace orvane {

void TFormMain::ReportWrongTypedSettings(const std::vector<std::string>& names) {
    if (names.empty()) return;
    std::string message = texts.Text(TextId::WrongTypedSettings);
    for (const std::string& name : names) message += "\n'" + name + "'";
    platform.dialogs.ShowError(message);
    // A setting whose default is to have no value (an entry of the folder
    // history, no folder chosen) is removed.
    StoreOptions(names);
}

}  // namespace orvane
