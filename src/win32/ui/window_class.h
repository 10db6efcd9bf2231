#pragma once

#include <windows.h>

namespace orvane {

// A window class registered for the life of this object (UnregisterClassW).
class RegisteredWindowClass {
public:
    explicit RegisteredWindowClass(const WNDCLASSEXW& description);
    ~RegisteredWindowClass();
    RegisteredWindowClass(const RegisteredWindowClass&) = delete;
    RegisteredWindowClass& operator=(const RegisteredWindowClass&) = delete;

private:
    const wchar_t* name_;
    HINSTANCE instance_;
};

}  // namespace orvane
