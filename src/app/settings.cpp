#include "app/settings.h"

namespace orvane {
namespace {

void WriteValue(RegistryKey& key, const std::string& name, const SettingValue& value) {
    if (const bool* flag = std::get_if<bool>(&value))
        key.WriteBool(name, *flag);
    else if (const int32_t* number = std::get_if<int32_t>(&value))
        key.WriteInteger(name, *number);
    else if (const auto* strings = std::get_if<std::vector<std::string>>(&value))
        key.WriteStrings(name, *strings);
    else
        key.WriteString(name, std::get<std::string>(value));
}

}  // namespace

StoredType TypeOf(const SettingValue& value) {
    if (std::holds_alternative<bool>(value)) return StoredType::Flag;
    if (std::holds_alternative<int32_t>(value)) return StoredType::Number;
    if (std::holds_alternative<std::vector<std::string>>(value)) return StoredType::Strings;
    return StoredType::Text;
}

void Settings::Write(const std::string& name, const SettingValue& value) { WriteValue(*Open(), name, value); }

void Settings::Write(const std::vector<SettingChange>& changes) {
    if (changes.empty()) return;
    const std::unique_ptr<RegistryKey> key = Open();
    for (const SettingChange& change : changes)
        if (change.value)
            WriteValue(*key, change.name, *change.value);
        else
            key->DeleteValue(change.name);
}

void Settings::Remove(const std::string& name) {
    if (const auto key = registry_.OpenKey(RegistryRoot::CurrentUser, kSettingsKeyPath, false)) key->DeleteValue(name);
}

std::unique_ptr<RegistryKey> Settings::Open() {
    return registry_.OpenKey(RegistryRoot::CurrentUser, kSettingsKeyPath, true);
}

SettingValue SettingsReader::ReadPresent(const std::string& name, StoredType type) {
    switch (type) {
        case StoredType::Flag: return key_.ReadBool(name);
        case StoredType::Number: return key_.ReadInteger(name);
        case StoredType::Strings: return key_.ReadStrings(name);
        case StoredType::Text: break;
    }
    return key_.ReadString(name);
}

std::optional<SettingValue> SettingsReader::Read(const std::string& name, StoredType type) {
    try {
        if (key_.ValueExists(name)) return ReadPresent(name, type);
    } catch (const InvalidValueType& error) {
        wrongTyped_.push_back(error.valueName);
    } catch (const Error& error) {
        dialogs_.ShowError(error.what());
    }
    return std::nullopt;
}

std::optional<SettingValue> SettingsReader::ReadQuietly(const std::string& name, StoredType type) {
    try {
        if (key_.ValueExists(name)) return ReadPresent(name, type);
    } catch (const Error& error) {
        log_.Write("Could not read the setting " + name + ": " + error.what());
    }
    return std::nullopt;
}

bool SettingsReader::Has(const std::string& name) { return key_.ValueExists(name); }

}  // namespace orvane
