#include "win32/base/handles.h"

#include "win32/base/system_error.h"

namespace orvane {

CloseHandlePtr CreateEventHandle(EventReset reset) {
    CloseHandlePtr event(CreateEventW(nullptr, reset == EventReset::Manual, FALSE, nullptr));
    if (!event) ThrowLastError("CreateEventW");
    return event;
}

RegisteredWindowClass::RegisteredWindowClass(const WNDCLASSEXW& description)
    : name_(description.lpszClassName), instance_(description.hInstance) {
    if (!RegisterClassExW(&description)) ThrowLastError("RegisterClassExW");
}

}  // namespace orvane
