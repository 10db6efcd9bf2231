#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "system/registry.h"

namespace orvane {

enum class RegistryValueType { String, Dword, Strings, Other };

struct RegistryValue {
    RegistryValueType type = RegistryValueType::String;
    std::string text;            // String
    uint32_t number = 0;         // Dword
    std::vector<uint8_t> bytes;  // Other, e.g. REG_BINARY
    std::vector<std::string> strings;  // Strings (REG_MULTI_SZ)
};

// A registry in memory. Keys are told apart by root and path, values by
// name, both ignoring case as Windows does. Keys opened from it read
// and write its values directly. Errors carry the same texts
// as the Windows registry's.
class InMemoryRegistry : public Registry {
public:
    InMemoryRegistry();
    ~InMemoryRegistry() override;

    std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path, bool create) override;

    // Setting up. Putting a value creates its key.
    void AddKey(RegistryRoot root, const std::string& path);
    void SetRaw(RegistryRoot root, const std::string& path, const std::string& name, RegistryValue value);
    void PutString(RegistryRoot root, const std::string& path, const std::string& name, const std::string& value);
    void PutDword(RegistryRoot root, const std::string& path, const std::string& name, uint32_t value);
    void PutBinary(RegistryRoot root, const std::string& path, const std::string& name, std::vector<uint8_t> bytes);
    void PutStrings(RegistryRoot root, const std::string& path, const std::string& name,
                    std::vector<std::string> values);
    void Remove(RegistryRoot root, const std::string& path, const std::string& name);

    // The key opens (with or without `create`) for reading only: each write
    // raises "Failed to set data for 'NAME': ..." as a denied write does.
    void MakeReadOnly(RegistryRoot root, const std::string& path);
    // The key, when missing, cannot be created: OpenKey with `create`
    // raises Error, without it gives nullptr.
    void MakeUncreatable(RegistryRoot root, const std::string& path);
    // The key cannot be opened at all: OpenKey raises Error.
    void MakeUnopenable(RegistryRoot root, const std::string& path);

    // Looking.
    bool HasKey(RegistryRoot root, const std::string& path) const;
    bool Has(RegistryRoot root, const std::string& path, const std::string& name) const;
    std::optional<RegistryValue> Get(RegistryRoot root, const std::string& path, const std::string& name) const;
    // The value, which must exist with that type (std::out_of_range if not).
    std::string GetString(RegistryRoot root, const std::string& path, const std::string& name) const;
    uint32_t GetDword(RegistryRoot root, const std::string& path, const std::string& name) const;
    // Names of the key's values, in the order first written.
    std::vector<std::string> ValueNames(RegistryRoot root, const std::string& path) const;

    // Keys handed out by OpenKey, keys closed (destroyed) since, and
    // successful writes through keys.
    int OpenCount() const;
    int CloseCount() const;
    int OpenKeysNow() const { return OpenCount() - CloseCount(); }
    int WriteCount() const;

    struct Storage;

private:
    std::shared_ptr<Storage> storage_;
};

}  // namespace orvane
