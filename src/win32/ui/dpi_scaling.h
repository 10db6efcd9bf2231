#pragma once

#include <windows.h>

#include "ui/control.h"

namespace orvane {

inline constexpr UINT kDesignDpi = 96;

// Converts the window layer's 96-dots-per-inch measures to a display's.
class DpiScale {
public:
    explicit DpiScale(UINT dpi = kDesignDpi) : dpi_(dpi) {}
    UINT Dpi() const { return dpi_; }
    int operator()(int designPixels) const { return MulDiv(designPixels, int(dpi_), int(kDesignDpi)); }
    // Edges are scaled one by one, so that neighbouring rectangles stay
    // neighbours at any scale.
    RECT Rect(const Bounds& bounds) const;

private:
    UINT dpi_;
};

// Asks for per-monitor awareness (version 2 where the system has it); a
// manifest that already declared it wins.
void EnablePerMonitorDpiAwareness();

// The window's dots per inch: GetDpiForWindow where the system has it,
// the screen's LOGPIXELSY otherwise.
UINT WindowDpi(HWND window);

// The size of a small icon (SM_CXSMICON, SM_CYSMICON) at `dpi`:
// GetSystemMetricsForDpi where the system has it, the system's metrics
// scaled from its own dots per inch otherwise.
SIZE SmallIconSizeForDpi(UINT dpi);

// The dots per inch of the task bar's notification area, where the tray
// icon is drawn; the screen's when there is no task bar.
UINT TaskbarDpi();

// Outer size of a window whose client area is `clientWidth` x `clientHeight`
// device pixels at `dpi`.
SIZE WindowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace orvane
