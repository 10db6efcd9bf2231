#pragma once

#include <string>

namespace orvane {

// Conversions at the Win32 boundary: UTF-8 inside, UTF-16 for the W calls.
std::string Utf8FromWide(const std::wstring& wide);
std::wstring WideFromUtf8(const std::string& utf8);

}  // namespace orvane
