#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hot_keys/hot_keys.h"

namespace orvane {

// What the hot key dialog shows: a row for each action, its name beside
// the system's hot key control holding its key, then OK, Cancel and Help.
struct HotKeyDialogContent {
    std::string title;
    std::vector<std::string> labels;
    std::vector<HotKey> keys;  // parallel to labels
    std::string okCaption;
    std::string cancelCaption;
    std::string helpCaption;
    // The help file and the pop-up topic that Help, F1 and the "?" of the
    // title bar show.
    std::string helpFile;
    int helpContext = 0;
    // At OK, with the keys chosen: a text to show in a message box while
    // the dialog stays open, or an empty text to close it.
    std::function<std::string(const std::vector<HotKey>&)> check;
};

// The modal hot key dialog: the keys chosen, parallel to the labels, or
// nothing when it was cancelled.
class HotKeyDialog {
public:
    virtual ~HotKeyDialog() = default;
    virtual std::optional<std::vector<HotKey>> EditHotKeys(const HotKeyDialogContent& content) = 0;
};

}  // namespace orvane
