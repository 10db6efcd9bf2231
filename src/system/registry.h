#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/error.h"

namespace orvane {

// A value read with another type than the one it is stored with.
class InvalidValueType : public Error {
public:
    explicit InvalidValueType(const std::string& name)
        : Error("Invalid data type for '" + name + "'"), valueName(name) {}
    std::string valueName;
};

enum class RegistryRoot { CurrentUser, LocalMachine };

// An open registry key, closed when the object goes. Reading a value stored
// with another type than the one asked raises InvalidValueType; a failed
// write raises Error naming the value.
class RegistryKey {
public:
    virtual ~RegistryKey() = default;
    virtual bool ValueExists(const std::string& name) = 0;
    virtual std::string ReadString(const std::string& name) = 0;
    virtual int32_t ReadInteger(const std::string& name) = 0;
    bool ReadBool(const std::string& name) { return ReadInteger(name) != 0; }
    virtual void WriteString(const std::string& name, const std::string& value) = 0;
    virtual void WriteInteger(const std::string& name, int32_t value) = 0;
    // A list of strings (REG_MULTI_SZ), in its order; empty strings are
    // not kept, as the registry cannot hold them inside a list.
    virtual std::vector<std::string> ReadStrings(const std::string& name) = 0;
    virtual void WriteStrings(const std::string& name, const std::vector<std::string>& values) = 0;
    void WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }
    // Removes the value; a missing one is no error. A denied removal raises
    // Error naming the value.
    virtual void DeleteValue(const std::string& name) = 0;
};

class Registry {
public:
    virtual ~Registry() = default;
    // Opens the key at `path` (backslash-separated, no leading backslash).
    // With `create` a missing key is created; a key that cannot be opened or
    // created raises Error. Without `create` a missing key gives nullptr.
    virtual std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path, bool create) = 0;
};

}  // namespace orvane
