#pragma once

#include "system/registry.h"

namespace orvane {

// The Windows registry. A key the user may read but not write (such as one
// under HKEY_LOCAL_MACHINE for a standard user) opens read-only: reading
// works and each write raises Error.
class RegistryWin32 : public Registry {
public:
    std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path, bool create) override;
};

}  // namespace orvane
