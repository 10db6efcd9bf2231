#pragma once

#include <windows.h>
#include <objbase.h>

#include <memory>
#include <type_traits>

namespace orvane {

// The owners of the system's handles and of what the system hands out.

// The call `close` as the deleter of a std::unique_ptr, which never calls it
// for a null handle.
template <auto close>
struct Closer {
    template <class Handle>
    void operator()(Handle handle) const {
        close(handle);
    }
};

// A handle of the pointer type `Handle`, given back by `close`.
template <class Handle, auto close>
using OwnedHandle = std::unique_ptr<std::remove_pointer_t<Handle>, Closer<close>>;

// A kernel object: an event, a mutex, a process, a token, an open file.
using CloseHandlePtr = OwnedHandle<HANDLE, CloseHandle>;
// A search of FindFirstFileExW, made only from a valid handle.
using FindClosePtr = OwnedHandle<HANDLE, FindClose>;
// A change notification of FindFirstChangeNotificationW.
using FindCloseChangeNotificationPtr = OwnedHandle<HANDLE, FindCloseChangeNotification>;
// An open registry key.
using RegCloseKeyPtr = OwnedHandle<HKEY, RegCloseKey>;
// A module the program loaded itself.
using FreeLibraryPtr = OwnedHandle<HMODULE, FreeLibrary>;

// A window the program created and destroys.
using DestroyWindowPtr = OwnedHandle<HWND, DestroyWindow>;
using DestroyIconPtr = OwnedHandle<HICON, DestroyIcon>;
using DestroyMenuPtr = OwnedHandle<HMENU, DestroyMenu>;
using UnregisterDeviceNotificationPtr = OwnedHandle<HDEVNOTIFY, UnregisterDeviceNotification>;
using UnregisterPowerSettingNotificationPtr = OwnedHandle<HPOWERNOTIFY, UnregisterPowerSettingNotification>;

// A font, brush, pen, region or bitmap the program created.
template <class Handle>
using DeleteObjectPtr = OwnedHandle<Handle, DeleteObject>;
// A memory device context (CreateCompatibleDC).
using DeleteDcPtr = OwnedHandle<HDC, DeleteDC>;

// Memory the system allocated for the caller, as a `T*`.
template <class T>
using LocalFreePtr = std::unique_ptr<T, Closer<LocalFree>>;
template <class T>
using CoTaskMemFreePtr = std::unique_ptr<T, Closer<CoTaskMemFree>>;

struct ReleaseCall {
    void operator()(IUnknown* object) const { object->Release(); }
};
// A reference to a COM object.
template <class Interface>
using ReleasePtr = std::unique_ptr<Interface, ReleaseCall>;

enum class EventReset { Manual, Automatic };

// An unnamed event, initially clear; raises an Error when it cannot be made.
CloseHandlePtr CreateEventHandle(EventReset reset);

// A window's device context for the duration of a scope (GetDC / ReleaseDC).
class ReleaseDcScope {
public:
    explicit ReleaseDcScope(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ReleaseDcScope() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    ReleaseDcScope(const ReleaseDcScope&) = delete;
    ReleaseDcScope& operator=(const ReleaseDcScope&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A WM_PAINT answer: BeginPaint / EndPaint.
class EndPaintScope {
public:
    explicit EndPaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
    ~EndPaintScope() { EndPaint(window_, &paint_); }
    EndPaintScope(const EndPaintScope&) = delete;
    EndPaintScope& operator=(const EndPaintScope&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// An object selected into a device context, the previous one put back at
// the end of the scope.
class SelectObjectScope {
public:
    SelectObjectScope(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectObjectScope() {
        if (previous_) SelectObject(dc_, previous_);
    }
    SelectObjectScope(const SelectObjectScope&) = delete;
    SelectObjectScope& operator=(const SelectObjectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A window class registered for the life of this object (UnregisterClassW);
// raises an Error when it cannot be registered.
class RegisteredWindowClass {
public:
    explicit RegisteredWindowClass(const WNDCLASSEXW& description);
    ~RegisteredWindowClass() { UnregisterClassW(name_, instance_); }
    RegisteredWindowClass(const RegisteredWindowClass&) = delete;
    RegisteredWindowClass& operator=(const RegisteredWindowClass&) = delete;

private:
    const wchar_t* name_;
    HINSTANCE instance_;
};

// COM for the calling thread (a single-threaded apartment unless told
// otherwise), for as long as the object lives. When the thread already runs
// another apartment kind, COM stays as it is and nothing is undone at the end.
class ComInitialization {
public:
    explicit ComInitialization(DWORD apartment = COINIT_APARTMENTTHREADED)
        : result_(CoInitializeEx(nullptr, apartment)) {}
    ~ComInitialization() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComInitialization(const ComInitialization&) = delete;
    ComInitialization& operator=(const ComInitialization&) = delete;

    bool Succeeded() const { return SUCCEEDED(result_); }
    HRESULT Result() const { return result_; }

private:
    HRESULT result_;
};

}  // namespace orvane
