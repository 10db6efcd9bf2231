#pragma once

#include <string>

namespace orvane {

// Raises Error "<context>: <call> failed: <system message>" for a system
// error code (GetLastError or the LSTATUS of a registry call).
[[noreturn]] void RaiseSystemError(const std::string& context, const std::string& call, unsigned long code);

// "<call> failed: <system message> (0x<HRESULT>)", or only the number for
// the many COM results that have no system text.
std::string FailedComCallText(const std::string& call, long result);

}  // namespace orvane
