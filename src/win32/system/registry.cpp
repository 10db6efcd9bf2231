#include "win32/system/registry.h"

#include "win32/system/registry_key.h"
#include "win32/base/system_error.h"
#include "win32/base/utf.h"

namespace orvane {
namespace {

constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;

HKEY RootKey(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

std::string KeyName(RegistryRoot root, const std::string& path) {
    return std::string(root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER") + "\\" +
           path;
}

[[noreturn]] void RaiseOpenFailure(RegistryRoot root, const std::string& path, const char* call, LSTATUS status) {
    RaiseSystemError("Can't open registry key '" + KeyName(root, path) + "'", call, DWORD(status));
}

LSTATUS OpenExisting(HKEY root, const std::wstring& path, REGSAM access, HKEY& key) {
    return RegOpenKeyExW(root, path.c_str(), 0, access, &key);
}

LSTATUS CreateOrOpen(HKEY root, const std::wstring& path, HKEY& key) {
    return RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kReadWrite, nullptr, &key,
                           nullptr);
}

}  // namespace

std::unique_ptr<RegistryKey> RegistryWin32::OpenKey(RegistryRoot root, const std::string& path, bool create) {
    const HKEY rootKey = RootKey(root);
    const std::wstring widePath = WideFromUtf8(path);
    HKEY key = nullptr;
    const char* call = create ? "RegCreateKeyExW" : "RegOpenKeyExW";
    LSTATUS status = create ? CreateOrOpen(rootKey, widePath, key) : OpenExisting(rootKey, widePath, kReadWrite, key);
    if (status == ERROR_ACCESS_DENIED) {
        // Readable but not writable: open for reading, writes will report.
        const LSTATUS readStatus = OpenExisting(rootKey, widePath, KEY_READ, key);
        if (readStatus != ERROR_FILE_NOT_FOUND) {
            status = readStatus;
            call = "RegOpenKeyExW";
        }
    }
    if (status == ERROR_FILE_NOT_FOUND && !create) return nullptr;
    if (status != ERROR_SUCCESS) RaiseOpenFailure(root, path, call, status);
    return std::make_unique<RegistryKeyWin32>(RegCloseKeyPtr(key));
}

}  // namespace orvane
