#pragma once

#include <string>

#include "system/registry.h"
#include "win32/base/handles.h"

namespace orvane {

class RegistryKeyWin32 : public RegistryKey {
public:
    explicit RegistryKeyWin32(RegCloseKeyPtr key) : key_(std::move(key)) {}

    bool ValueExists(const std::string& name) override;
    std::string ReadString(const std::string& name) override;
    int32_t ReadInteger(const std::string& name) override;
    void WriteString(const std::string& name, const std::string& value) override;
    void WriteInteger(const std::string& name, int32_t value) override;
    std::vector<std::string> ReadStrings(const std::string& name) override;
    void WriteStrings(const std::string& name, const std::vector<std::string>& values) override;
    void DeleteValue(const std::string& name) override;

private:
    RegCloseKeyPtr key_;
};

}  // namespace orvane
