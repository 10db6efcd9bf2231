#pragma once

#include <windows.h>

#include <string>

#include "base/error.h"

namespace orvane {

// The system's text for an error code, without the trailing line break.
std::string SystemMessage(DWORD code);

// "<call> failed: <system message>", for the error the program reports.
Error Win32Error(const std::string& call, DWORD code);

// Raises the error of the call that has just failed (GetLastError).
[[noreturn]] void ThrowLastError(const std::string& call);

}  // namespace orvane
