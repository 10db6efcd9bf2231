#pragma once

#include <windows.h>

#include <string>

#include "base/error.h"

namespace orvane {

// The system's text for an error code without the trailing line break, or
// "error <code>" when the system has none.
std::string SystemMessage(DWORD code);

// "<call> failed: <system message>", for the error the program reports.
Error Win32Error(const std::string& call, DWORD code);

// Raises the error of the call that has just failed (GetLastError).
[[noreturn]] void ThrowLastError(const std::string& call);

// Raises Error "<context>: <call> failed: <system message>" for a system
// error code (GetLastError or the LSTATUS of a registry call).
[[noreturn]] void RaiseSystemError(const std::string& context, const std::string& call, DWORD code);

// "<call> failed: <system message> (0x<HRESULT>)", or only the number for
// the many COM results that have no system text.
std::string FailedComCallText(const std::string& call, HRESULT result);

}  // namespace orvane
