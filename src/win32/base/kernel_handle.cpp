#include "win32/base/kernel_handle.h"

#include "win32/base/win32_error.h"

namespace orvane {

CloseHandlePtr CreateEventHandle(EventReset reset) {
    CloseHandlePtr event(CreateEventW(nullptr, reset == EventReset::Manual, FALSE, nullptr));
    if (!event) ThrowLastError("CreateEventW");
    return event;
}

}  // namespace orvane
