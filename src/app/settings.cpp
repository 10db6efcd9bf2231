#include "app/settings.h"

namespace orvane {

void Settings::Write(const std::string& name, const SettingValue& value) {
    const std::unique_ptr<RegistryKey> key = Open();
    if (const bool* flag = std::get_if<bool>(&value))
        key->WriteBool(name, *flag);
    else if (const int32_t* number = std::get_if<int32_t>(&value))
        key->WriteInteger(name, *number);
    else
        key->WriteString(name, std::get<std::string>(value));
}

void Settings::Remove(const std::string& name) {
    if (const auto key = registry_.OpenKey(RegistryRoot::CurrentUser, kSettingsKeyPath, false)) key->DeleteValue(name);
}

std::unique_ptr<RegistryKey> Settings::Open() {
    return registry_.OpenKey(RegistryRoot::CurrentUser, kSettingsKeyPath, true);
}

}  // namespace orvane
