#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "system/dialogs.h"
#include "base/program_log.h"
#include "system/registry.h"

namespace orvane {

inline constexpr const char* kSettingsKeyPath = "Software\\Brenhault\\Orvane";

// A value as the settings key holds it: a flag and a number are both
// DWORDs, a flag stored as 0 or 1.
// A list of strings is a REG_MULTI_SZ.
using SettingValue = std::variant<bool, int32_t, std::string, std::vector<std::string>>;
enum class StoredType { Flag, Number, Text, Strings };

StoredType TypeOf(const SettingValue& value);

// A value to store under `name`, or none: the value is removed.
struct SettingChange {
    std::string name;
    std::optional<SettingValue> value;
};

// The program's settings key: every option is written the moment it
// changes, opening and closing the key for each write.
class Settings {
public:
    explicit Settings(Registry& registry) : registry_(registry) {}
    void Write(const std::string& name, const SettingValue& value);
    // Several values written or removed through one opening of the key, in
    // their order.
    void Write(const std::vector<SettingChange>& changes);
    // Removes a value; a missing value or key is no error.
    void Remove(const std::string& name);
    // The key for reading at start-up, created when missing.
    std::unique_ptr<RegistryKey> Open();

private:
    Registry& registry_;
};

// The one way the settings are read, through a key opened once. A missing
// value reads as nothing. A value stored with another type than the one
// asked reads as nothing too and is noted by name, for the one box that
// names them all; any other failure is shown at once, by name.
class SettingsReader {
public:
    SettingsReader(RegistryKey& key, Dialogs& dialogs, ProgramLog& log) : key_(key), dialogs_(dialogs), log_(log) {}

    std::optional<SettingValue> Read(const std::string& name, StoredType type);
    template <typename T>
    std::optional<T> Read(const std::string& name) {
        const std::optional<SettingValue> value = Read(name, TypeFor<T>());
        return value ? std::optional<T>(std::get<T>(*value)) : std::nullopt;
    }
    template <typename T>
    T Read(const std::string& name, T byDefault) {
        return Read<T>(name).value_or(std::move(byDefault));
    }
    // The program's own notes rather than options: whatever fails, wrong
    // type included, reads as nothing, said only in the program's log.
    template <typename T>
    std::optional<T> ReadQuietly(const std::string& name) {
        const std::optional<SettingValue> value = ReadQuietly(name, TypeFor<T>());
        return value ? std::optional<T>(std::get<T>(*value)) : std::nullopt;
    }
    bool Has(const std::string& name);

    // The names read with the wrong type so far, in the order read.
    const std::vector<std::string>& WrongTyped() const { return wrongTyped_; }

private:
    template <typename T>
    static constexpr StoredType TypeFor() {
        if constexpr (std::is_same_v<T, bool>) return StoredType::Flag;
        else if constexpr (std::is_same_v<T, int32_t>) return StoredType::Number;
        else if constexpr (std::is_same_v<T, std::vector<std::string>>) return StoredType::Strings;
        else return StoredType::Text;
    }
    std::optional<SettingValue> ReadQuietly(const std::string& name, StoredType type);
    SettingValue ReadPresent(const std::string& name, StoredType type);

    RegistryKey& key_;
    Dialogs& dialogs_;
    ProgramLog& log_;
    std::vector<std::string> wrongTyped_;
};

}  // namespace orvane
