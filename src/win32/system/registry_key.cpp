#include "win32/system/registry_key.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "win32/base/system_error.h"
#include "win32/base/utf.h"

namespace orvane {
namespace {

// Strings beyond this are not settings of ours: refuse them rather than
// allocate whatever a damaged value claims.
constexpr DWORD kLargestString = 1024 * 1024;

// Bounds the retries when the value keeps growing between the size query
// and the read.
constexpr int kReadAttempts = 4;

[[noreturn]] void RaiseInvalidType(const std::string& name) { throw InvalidValueType(name); }

[[noreturn]] void RaiseReadFailure(const std::string& name, LSTATUS status) {
    RaiseSystemError("Failed to get data for '" + name + "'", "RegQueryValueExW", DWORD(status));
}

[[noreturn]] void RaiseWriteFailure(const std::string& name, LSTATUS status) {
    RaiseSystemError("Failed to set data for '" + name + "'", "RegSetValueExW", DWORD(status));
}

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

// The text up to the first zero: the stored size may or may not count the
// terminator, or hold several of them.
std::string TextOf(const std::vector<wchar_t>& buffer, DWORD bytes) {
    const size_t available = std::min<size_t>(buffer.size(), bytes / sizeof(wchar_t));
    size_t length = 0;
    while (length < available && buffer[length] != L'\0') ++length;
    return Utf8FromWide(std::wstring(buffer.data(), length));
}

// The strings of a REG_MULTI_SZ value: each ends with a zero, the list with
// another; a value written without its last zeros still gives its strings,
// and an empty string (which ends the list) ends it here too.
std::vector<std::string> StringsOf(const std::vector<wchar_t>& buffer, DWORD bytes) {
    const size_t available = std::min<size_t>(buffer.size(), bytes / sizeof(wchar_t));
    std::vector<std::string> strings;
    size_t start = 0;
    while (start < available && buffer[start] != L'\0') {
        size_t end = start;
        while (end < available && buffer[end] != L'\0') ++end;
        strings.push_back(Utf8FromWide(std::wstring(buffer.data() + start, end - start)));
        start = end + 1;
    }
    return strings;
}

}  // namespace

bool RegistryKeyWin32::ValueExists(const std::string& name) {
    const std::wstring wideName = WideFromUtf8(name);
    return RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::string RegistryKeyWin32::ReadString(const std::string& name) {
    const std::wstring wideName = WideFromUtf8(name);
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        DWORD type = 0;
        DWORD bytes = 0;
        LSTATUS status = RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, &type, nullptr, &bytes);
        if (status != ERROR_SUCCESS) RaiseReadFailure(name, status);
        if (!IsStringType(type)) RaiseInvalidType(name);
        if (bytes > kLargestString) throw Error("The value '" + name + "' is too large to be read");

        // One more character than announced, so that an unterminated value
        // still ends with a zero.
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 2, L'\0');
        DWORD capacity = DWORD((buffer.size() - 1) * sizeof(wchar_t));
        status = RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(buffer.data()), &capacity);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS) RaiseReadFailure(name, status);
        if (!IsStringType(type)) RaiseInvalidType(name);
        return TextOf(buffer, capacity);
    }
    RaiseReadFailure(name, ERROR_MORE_DATA);
}

int32_t RegistryKeyWin32::ReadInteger(const std::string& name) {
    const std::wstring wideName = WideFromUtf8(name);
    DWORD type = 0;
    DWORD bytes = 0;
    LSTATUS status = RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, &type, nullptr, &bytes);
    if (status != ERROR_SUCCESS) RaiseReadFailure(name, status);
    if (type != REG_DWORD || bytes != sizeof(DWORD)) RaiseInvalidType(name);

    DWORD value = 0;
    bytes = sizeof value;
    status = RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes);
    if (status == ERROR_MORE_DATA) RaiseInvalidType(name);
    if (status != ERROR_SUCCESS) RaiseReadFailure(name, status);
    if (type != REG_DWORD || bytes != sizeof(DWORD)) RaiseInvalidType(name);
    return static_cast<int32_t>(value);
}

void RegistryKeyWin32::WriteString(const std::string& name, const std::string& value) {
    const std::wstring wideName = WideFromUtf8(name);
    const std::wstring wideValue = WideFromUtf8(value);
    const DWORD bytes = DWORD((wideValue.size() + 1) * sizeof(wchar_t));
    const LSTATUS status = RegSetValueExW(key_.get(), wideName.c_str(), 0, REG_SZ,
                                          reinterpret_cast<const BYTE*>(wideValue.c_str()), bytes);
    if (status != ERROR_SUCCESS) RaiseWriteFailure(name, status);
}

std::vector<std::string> RegistryKeyWin32::ReadStrings(const std::string& name) {
    const std::wstring wideName = WideFromUtf8(name);
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        DWORD type = 0;
        DWORD bytes = 0;
        LSTATUS status = RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, &type, nullptr, &bytes);
        if (status != ERROR_SUCCESS) RaiseReadFailure(name, status);
        if (type != REG_MULTI_SZ) RaiseInvalidType(name);
        if (bytes > kLargestString) throw Error("The value '" + name + "' is too large to be read");
        // Two more characters than announced: the list ends with two zeros
        // even when the value was stored without them.
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 3, L'\0');
        DWORD capacity = DWORD((buffer.size() - 2) * sizeof(wchar_t));
        status = RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(buffer.data()), &capacity);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS) RaiseReadFailure(name, status);
        if (type != REG_MULTI_SZ) RaiseInvalidType(name);
        return StringsOf(buffer, capacity);
    }
    RaiseReadFailure(name, ERROR_MORE_DATA);
}

// The size given counts both final zeros, as RegSetValueExW asks of a
// REG_MULTI_SZ value.
void RegistryKeyWin32::WriteStrings(const std::string& name, const std::vector<std::string>& values) {
    std::wstring list;
    for (const std::string& value : values) {
        if (value.empty()) continue;
        list += WideFromUtf8(value);
        list.push_back(L'\0');
    }
    list.push_back(L'\0');
    if (list.size() == 1) list.push_back(L'\0');
    const std::wstring wideName = WideFromUtf8(name);
    const LSTATUS status = RegSetValueExW(key_.get(), wideName.c_str(), 0, REG_MULTI_SZ,
                                          reinterpret_cast<const BYTE*>(list.data()),
                                          DWORD(list.size() * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) RaiseWriteFailure(name, status);
}

void RegistryKeyWin32::DeleteValue(const std::string& name) {
    const LSTATUS status = RegDeleteValueW(key_.get(), WideFromUtf8(name).c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        RaiseSystemError("Failed to delete '" + name + "'", "RegDeleteValueW", DWORD(status));
}

void RegistryKeyWin32::WriteInteger(const std::string& name, int32_t value) {
    const std::wstring wideName = WideFromUtf8(name);
    const DWORD stored = static_cast<DWORD>(value);
    const LSTATUS status = RegSetValueExW(key_.get(), wideName.c_str(), 0, REG_DWORD,
                                          reinterpret_cast<const BYTE*>(&stored), sizeof stored);
    if (status != ERROR_SUCCESS) RaiseWriteFailure(name, status);
}

}  // namespace orvane
