#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace orvane {

struct RegCloseKeyDeleter {
    void operator()(HKEY key) const { RegCloseKey(key); }
};

// An open registry key, closed by RegCloseKey.
using UniqueRegistryKey = std::unique_ptr<std::remove_pointer_t<HKEY>, RegCloseKeyDeleter>;

}  // namespace orvane
