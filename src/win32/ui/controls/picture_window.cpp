#include "win32/ui/controls/picture_window.h"

#include <vector>

#include "win32/ui/dpi_scaling.h"
#include "win32/base/handles.h"

namespace orvane {
namespace {

// The drawings of one picture: resource number offset and scale in percent,
// smallest first.
struct Variant {
    int idOffset;
    int percent;
};
constexpr Variant kVariants[] = {{0, 100}, {100, 150}, {200, 200}};

DibImage LoadResourceImage(HINSTANCE instance, int resourceId, bool transparent) {
    DeleteObjectPtr<HBITMAP> bitmap(static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    DibImage image = DibImage::FromGdiBitmap(bitmap.get());
    if (transparent && !image.Empty()) {
        const COLORREF window = GetSysColor(COLOR_BTNFACE);
        if (image.HasAlpha())
            image.FlattenOnto(window);
        else
            image.ReplaceColor(image.BottomLeftColor(), window);
    }
    return image;
}

// The variants to try at `dpi`, best first: the smallest one that needs no
// enlarging, then the smaller ones down to the 100 % drawing.
std::vector<Variant> VariantsFor(UINT dpi) {
    const int percent = MulDiv(100, int(dpi), int(kDesignDpi));
    std::vector<Variant> order;
    for (const Variant& variant : kVariants) {
        order.insert(order.begin(), variant);
        if (variant.percent >= percent) break;
    }
    return order;
}

}  // namespace

PictureWindow::PictureWindow(PictureControl& picture, const ControlWindowArgs& args) : ControlWindow(picture, args) {
    Create(kPaintAreaClassName, NavigationStyle(false), 0, static_cast<PaintAreaContent*>(this));
}

const PictureWindow::Drawing& PictureWindow::DrawingFor(UINT dpi) {
    if (drawing_ && drawingDpi_ == dpi) return *drawing_;
    const auto& picture = static_cast<const PictureControl&>(Subject());
    for (const Variant& variant : VariantsFor(dpi)) {
        DibImage image = LoadResourceImage(Host().Instance(), picture.ResourceId() + variant.idOffset,
                                           picture.Transparent());
        if (image.Empty() && variant.idOffset != 0) continue;
        const SIZE designSize{MulDiv(image.Width(), 100, variant.percent),
                              MulDiv(image.Height(), 100, variant.percent)};
        drawing_.emplace(Drawing{std::move(image), designSize});
        break;
    }
    drawingDpi_ = dpi;
    return *drawing_;
}

void PictureWindow::PaintContent(HDC dc, const RECT&) {
    const DpiScale& scale = Host().Scale();
    const Drawing& drawing = DrawingFor(scale.Dpi());
    drawing.image.Draw(dc, RECT{0, 0, scale(drawing.designSize.cx), scale(drawing.designSize.cy)});
}

void PictureWindow::ContentClicked() {
    Host().Guarded([&] { Subject().Click(); });
}

}  // namespace orvane
