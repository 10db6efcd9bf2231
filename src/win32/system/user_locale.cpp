#include "win32/system/user_locale.h"

#include <windows.h>

#include <iterator>

#include "win32/base/utf.h"
#include "win32/base/system_error.h"

namespace orvane {

uint16_t UserLocaleWin32::UserDefaultLanguage() { return GetUserDefaultLangID(); }

int UserLocaleWin32::CompareTextIgnoringCase(const std::string& a, const std::string& b) {
    const std::wstring wideA = WideFromUtf8(a);
    const std::wstring wideB = WideFromUtf8(b);
    const int result = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wideA.data(), int(wideA.size()),
                                      wideB.data(), int(wideB.size()));
    if (result == 0) ThrowLastError("CompareStringW");
    return result - CSTR_EQUAL;
}

}  // namespace orvane

namespace orvane {
namespace {

// The user's short time format ("HH:mm", "h:mm tt"); empty where the
// system has none, which then takes its long one.
std::wstring ShortTimeFormat() {
    wchar_t format[80] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SSHORTTIME, format, int(std::size(format))) == 0) return {};
    return format;
}

}  // namespace

std::string UserLocaleWin32::ShortTimeAfter(uint64_t milliseconds) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER at{};
    at.LowPart = now.dwLowDateTime;
    at.HighPart = now.dwHighDateTime;
    at.QuadPart += milliseconds * 10000;  // in units of 100 ns
    const FILETIME then{at.LowPart, at.HighPart};
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    if (!FileTimeToSystemTime(&then, &universal)) ThrowLastError("FileTimeToSystemTime");
    // The time zone's rule of that day, summer time included.
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) ThrowLastError("SystemTimeToTzSpecificLocalTime");
    const std::wstring format = ShortTimeFormat();
    const wchar_t* picture = format.empty() ? nullptr : format.c_str();
    wchar_t text[80] = {};
    if (GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, &local, picture, text, int(std::size(text))) == 0)
        ThrowLastError("GetTimeFormatEx");
    return Utf8FromWide(text);
}

}  // namespace orvane
