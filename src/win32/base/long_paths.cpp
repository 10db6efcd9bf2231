#include "win32/base/long_paths.h"

#include <windows.h>

#include "base/paths.h"
#include "win32/base/utf.h"

namespace orvane {
namespace {

// Directory calls refuse paths that leave no room for an 8.3 name.
constexpr size_t kLongestClassicPath = MAX_PATH - 12;

bool HasPrefix(const std::wstring& text, const wchar_t* prefix) {
    return text.compare(0, std::wstring(prefix).size(), prefix) == 0;
}

std::wstring FullPath(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return path;
    full.resize(length);
    return full;
}

}  // namespace

std::wstring SystemPath(const std::string& path) {
    std::wstring wide = WideFromUtf8(RootedFolder(path));
    if (wide.size() < kLongestClassicPath || HasPrefix(wide, L"\\\\?\\")) return wide;
    wide = FullPath(wide);
    if (HasPrefix(wide, L"\\\\.\\")) return wide;
    if (HasPrefix(wide, L"\\\\")) return L"\\\\?\\UNC\\" + wide.substr(2);
    return L"\\\\?\\" + wide;
}

}  // namespace orvane
