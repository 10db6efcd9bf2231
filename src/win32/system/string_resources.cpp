#include "win32/system/string_resources.h"

#include "win32/base/utf.h"

namespace orvane {

// With a buffer size of 0, LoadStringW gives the string in place in the
// loaded resources, with its length: no buffer can cut a long text short.
std::string LoadStringResource(HINSTANCE module, int number) {
    if (number < 0 || number > 0xFFFF) return {};
    const wchar_t* text = nullptr;
    const int length = LoadStringW(module, UINT(number), reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text) return {};
    return Utf8FromWide(std::wstring(text, size_t(length)));
}

}  // namespace orvane
