#include "platform/win32/kernel_handle_win32.h"

#include "platform/win32/win32_error.h"

namespace orvane {

CloseHandlePtr CreateEventHandle(EventReset reset) {
    CloseHandlePtr event(CreateEventW(nullptr, reset == EventReset::Manual, FALSE, nullptr));
    if (!event) ThrowLastError("CreateEventW");
    return event;
}

}  // namespace orvane
