#include "win32/base/win32_error.h"

#include "win32/base/utf.h"

namespace orvane {

std::string SystemMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || !buffer) return "error " + std::to_string(code);
    std::wstring text(buffer, length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    return Utf8FromWide(text);
}

Error Win32Error(const std::string& call, DWORD code) {
    return Error(call + " failed: " + SystemMessage(code));
}

void ThrowLastError(const std::string& call) { throw Win32Error(call, GetLastError()); }

}  // namespace orvane
