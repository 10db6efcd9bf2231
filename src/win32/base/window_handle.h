#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace orvane {

struct DestroyWindowCall {
    void operator()(HWND window) const { DestroyWindow(window); }
};

// A window the program created and destroys.
using DestroyWindowPtr = std::unique_ptr<std::remove_pointer_t<HWND>, DestroyWindowCall>;

}  // namespace orvane
