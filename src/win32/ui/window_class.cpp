#include "win32/ui/window_class.h"

#include "win32/base/win32_error.h"

namespace orvane {

RegisteredWindowClass::RegisteredWindowClass(const WNDCLASSEXW& description)
    : name_(description.lpszClassName), instance_(description.hInstance) {
    if (!RegisterClassExW(&description)) ThrowLastError("RegisterClassExW");
}

RegisteredWindowClass::~RegisteredWindowClass() { UnregisterClassW(name_, instance_); }

}  // namespace orvane
