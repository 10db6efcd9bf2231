#include "win32/system/user_locale.h"

#include <windows.h>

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
