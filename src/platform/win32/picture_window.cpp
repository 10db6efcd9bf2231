#include "platform/win32/picture_window.h"

#include "platform/win32/gdi_handles.h"

namespace orvane {
namespace {

DibImage LoadResourceImage(HINSTANCE instance, int resourceId, bool transparent) {
    DeleteObjectPtr<HBITMAP> bitmap(static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    DibImage image = DibImage::FromGdiBitmap(bitmap.get());
    if (transparent) image.ReplaceColor(image.BottomLeftColor(), GetSysColor(COLOR_BTNFACE));
    return image;
}

}  // namespace

PictureWindow::PictureWindow(PictureControl& picture, const ControlWindowArgs& args)
    : ControlWindow(picture, args),
      image_(LoadResourceImage(args.host.Instance(), picture.ResourceId(), picture.Transparent())) {
    Create(kPaintAreaClassName, NavigationStyle(false), 0, static_cast<PaintAreaContent*>(this));
}

void PictureWindow::PaintContent(HDC dc, const RECT&) {
    const DpiScale& scale = Host().Scale();
    image_.Draw(dc, RECT{0, 0, scale(image_.Width()), scale(image_.Height())});
}

void PictureWindow::ContentClicked() {
    Host().Guarded([&] { Subject().Click(); });
}

}  // namespace orvane
