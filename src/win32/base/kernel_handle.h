#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace orvane {

// Owns a kernel object handle (event, thread) and closes it with CloseHandle.
struct CloseHandleCall {
    void operator()(HANDLE handle) const {
        if (handle) CloseHandle(handle);
    }
};
using CloseHandlePtr = std::unique_ptr<std::remove_pointer_t<HANDLE>, CloseHandleCall>;

enum class EventReset { Manual, Automatic };

// An unnamed event, initially clear; raises an Error when it cannot be made.
CloseHandlePtr CreateEventHandle(EventReset reset);

}  // namespace orvane
