#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace orvane {

// Owners of GDI handles, each named after the call that releases it.

struct DeleteObjectCall {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

// A font, brush, pen or bitmap the program created.
template <class Handle>
using DeleteObjectPtr = std::unique_ptr<std::remove_pointer_t<Handle>, DeleteObjectCall>;

struct DeleteDcCall {
    void operator()(HDC dc) const { DeleteDC(dc); }
};

// A memory device context (CreateCompatibleDC).
using DeleteDcPtr = std::unique_ptr<std::remove_pointer_t<HDC>, DeleteDcCall>;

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

}  // namespace orvane
