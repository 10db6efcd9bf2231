#pragma once

#include <windows.h>

#include <string>

namespace orvane {

// String `number` of the module's string table in UTF-8; "" when the module
// holds no such string.
std::string LoadStringResource(HINSTANCE module, int number);

}  // namespace orvane
