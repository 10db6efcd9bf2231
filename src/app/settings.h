#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "system/registry.h"

namespace orvane {

inline constexpr const char* kSettingsKeyPath = "Software\\Brenhault\\Orvane";

using SettingValue = std::variant<bool, int32_t, std::string>;

// The program's settings key: every option is written the moment it
// changes, opening and closing the key each time.
class Settings {
public:
    explicit Settings(Registry& registry) : registry_(registry) {}
    void Write(const std::string& name, const SettingValue& value);
    // Removes a value; a missing value or key is no error.
    void Remove(const std::string& name);
    // The key for reading at start-up, created when missing.
    std::unique_ptr<RegistryKey> Open();

private:
    Registry& registry_;
};

}  // namespace orvane
