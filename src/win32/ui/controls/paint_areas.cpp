#include "win32/ui/controls/paint_areas.h"

#include <windowsx.h>

#include <cwchar>
#include <vector>

#include "win32/base/handles.h"
#include "win32/ui/gdi_canvas.h"

namespace orvane {
namespace {

PaintAreaContent* ContentOf(HWND window) {
    return reinterpret_cast<PaintAreaContent*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool IsPaintArea(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return std::wcscmp(name, kPaintAreaClassName) == 0;
}

// A paint area draws on its parent's surface rather than owning its
// pixels: where it draws nothing, the visible paint areas beneath it show
// through, as the monitor picture shows where no preview is drawn.
void PaintBeneath(HWND window, HDC buffer) {
    RECT own{};
    GetWindowRect(window, &own);
    std::vector<HWND> beneath;  // nearest first
    for (HWND sibling = GetWindow(window, GW_HWNDNEXT); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        RECT theirs{};
        RECT common{};
        if (IsWindowVisible(sibling) && IsPaintArea(sibling) && GetWindowRect(sibling, &theirs) &&
            IntersectRect(&common, &own, &theirs))
            beneath.push_back(sibling);
    }
    for (auto sibling = beneath.rbegin(); sibling != beneath.rend(); ++sibling) {
        PaintAreaContent* content = ContentOf(*sibling);
        if (!content) continue;
        RECT theirs{};
        GetWindowRect(*sibling, &theirs);
        const RECT client{0, 0, theirs.right - theirs.left, theirs.bottom - theirs.top};
        const int saved = SaveDC(buffer);
        SetViewportOrgEx(buffer, theirs.left - own.left, theirs.top - own.top, nullptr);
        IntersectClipRect(buffer, 0, 0, client.right, client.bottom);
        content->PaintContent(buffer, client);
        RestoreDC(buffer, saved);
    }
}

void Paint(HWND window, PaintAreaContent& content) {
    EndPaintScope paint(window);
    RECT client{};
    GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0) return;
    DeleteDcPtr buffer(CreateCompatibleDC(paint.Get()));
    DeleteObjectPtr<HBITMAP> pixels(CreateCompatibleBitmap(paint.Get(), client.right, client.bottom));
    if (!buffer || !pixels) return;
    SelectObjectScope selected(buffer.get(), pixels.get());
    FillRect(buffer.get(), &client, GetSysColorBrush(COLOR_BTNFACE));
    PaintBeneath(window, buffer.get());
    content.PaintContent(buffer.get(), client);
    BitBlt(paint.Get(), 0, 0, client.right, client.bottom, buffer.get(), 0, 0, SRCCOPY);
}

void ButtonUp(HWND window, LPARAM position, PaintAreaContent& content) {
    if (GetCapture() != window) return;
    ReleaseCapture();
    RECT client{};
    GetClientRect(window, &client);
    const POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    if (PtInRect(&client, point)) content.ContentClicked();
}

LRESULT CALLBACK PaintAreaProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    PaintAreaContent* content = ContentOf(window);
    if (!content) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: return 1;  // the buffer covers every pixel
    case WM_PAINT: Paint(window, *content); return 0;
    case WM_LBUTTONDOWN: SetCapture(window); return 0;
    case WM_LBUTTONUP: ButtonUp(window, lParam, *content); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

WNDCLASSEXW PaintAreaClass(HINSTANCE instance) {
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.style = CS_HREDRAW | CS_VREDRAW;
    description.lpfnWndProc = PaintAreaProcedure;
    description.hInstance = instance;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.lpszClassName = kPaintAreaClassName;
    return description;
}

PaintBoxWindow::PaintBoxWindow(PaintBox& paintBox, const ControlWindowArgs& args)
    : ControlWindow(paintBox, args), paintBox_(paintBox) {
    Create(kPaintAreaClassName, NavigationStyle(false), 0, static_cast<PaintAreaContent*>(this));
}

void PaintBoxWindow::PaintContent(HDC dc, const RECT&) {
    if (!paintBox_.OnPaint) return;
    GdiCanvas canvas(dc, Host().Scale());
    Host().Guarded([&] { paintBox_.OnPaint(canvas); });
}

void PaintBoxWindow::ContentClicked() {
    Host().Guarded([&] { paintBox_.Click(); });
}

}  // namespace orvane
