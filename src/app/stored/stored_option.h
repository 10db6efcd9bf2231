#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/settings.h"

namespace orvane {

// One row of the table of the stored options: the name and type it is
// stored with, what a window that never stored it holds, how the value
// read at start-up fills the window and what the window holds now (what a
// click stores, and what a value of the wrong type is stored again as).
struct StoredOption {
    std::string name;
    StoredType type;
    // Nothing: the option has no value of its own until one is chosen.
    std::optional<SettingValue> byDefault;
    std::function<void(const SettingValue&)> fill;
    // Nothing: no value to store, the stored one is removed.
    std::function<std::optional<SettingValue>()> inForce;
};

}  // namespace orvane
