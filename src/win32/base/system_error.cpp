#include "win32/base/system_error.h"

#include <cstdio>
#include <optional>

#include "win32/base/handles.h"
#include "win32/base/utf.h"

namespace orvane {
namespace {

// The system's text for an error code without the trailing line break;
// none when the system has no text for it.
std::optional<std::string> SystemText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const LocalFreePtr<wchar_t> owned(buffer);
    if (length == 0 || !buffer) return std::nullopt;
    std::wstring text(buffer, length);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    return Utf8FromWide(text);
}

std::string FailedCallText(const std::string& call, const std::string& message) {
    return call + " failed: " + message;
}

}  // namespace

std::string SystemMessage(DWORD code) { return SystemText(code).value_or("error " + std::to_string(code)); }

Error Win32Error(const std::string& call, DWORD code) { return Error(FailedCallText(call, SystemMessage(code))); }

void ThrowLastError(const std::string& call) { throw Win32Error(call, GetLastError()); }

void RaiseSystemError(const std::string& context, const std::string& call, DWORD code) {
    throw Error(context + ": " + FailedCallText(call, SystemMessage(code)));
}

std::string FailedComCallText(const std::string& call, HRESULT result) {
    const DWORD code = static_cast<DWORD>(result);
    char number[16];
    std::snprintf(number, sizeof number, "0x%08lX", code);
    const std::optional<std::string> text = SystemText(code);
    return FailedCallText(call, text ? *text + " (" + number + ")" : std::string(number));
}

}  // namespace orvane
