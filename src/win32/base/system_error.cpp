#include "win32/base/system_error.h"

#include <cstdio>

#include "win32/base/win32_error.h"

namespace orvane {
namespace {

bool HasSystemText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (text) LocalFree(text);
    return length != 0;
}

}  // namespace

void RaiseSystemError(const std::string& context, const std::string& call, unsigned long code) {
    throw Error(context + ": " + Win32Error(call, code).what());
}

std::string FailedComCallText(const std::string& call, long result) {
    const DWORD code = static_cast<DWORD>(result);
    char number[16];
    std::snprintf(number, sizeof number, "0x%08lX", code);
    if (!HasSystemText(code)) return call + " failed: " + number;
    return std::string(Win32Error(call, code).what()) + " (" + number + ")";
}

}  // namespace orvane
