#include "win32/ui/tray/tray_icon_images.h"

#include <cstdint>

#include "win32/ui/dpi_scaling.h"
#include "win32/base/handles.h"
#include "win32/base/system_error.h"

namespace orvane {
namespace {

// Null when the module has no such icon. The icon resources hold several
// sizes; the one drawn for this size (or the nearest) is taken.
DestroyIconPtr LoadSmallIcon(int resourceId, SIZE size) {
    const HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId), IMAGE_ICON, size.cx,
                                   size.cy, LR_DEFAULTCOLOR);
    return DestroyIconPtr(static_cast<HICON>(icon));
}

bool InsideDisc(int x, int y, int width, int height) {
    const int dx = 2 * x + 1 - width;
    const int dy = 2 * y + 1 - height;
    const int radius = (width < height ? width : height) - 2;
    return dx * dx + dy * dy <= radius * radius;
}

// A teal disc on a transparent ground, in 32-bit colour with alpha and a
// matching mask for displays that ignore the alpha.
DestroyIconPtr DrawDiscIcon(int width, int height) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = width;
    header.bV5Height = -height;  // top-down rows
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(&header);
    DeleteObjectPtr<HBITMAP> colour(CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!colour) ThrowLastError("CreateDIBSection");

    const int maskStride = ((width + 15) / 16) * 2;  // monochrome rows are word-aligned
    std::vector<uint8_t> maskBits(size_t(maskStride) * size_t(height), 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inside = InsideDisc(x, y, width, height);
            pixels[size_t(y) * size_t(width) + size_t(x)] = inside ? 0xFF1E8C8Cu : 0u;
            if (!inside) maskBits[size_t(y) * size_t(maskStride) + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        }
    DeleteObjectPtr<HBITMAP> mask(CreateBitmap(width, height, 1, 1, maskBits.data()));
    if (!mask) ThrowLastError("CreateBitmap");

    ICONINFO parts{};
    parts.fIcon = TRUE;
    parts.hbmMask = mask.get();
    parts.hbmColor = colour.get();
    DestroyIconPtr icon(CreateIconIndirect(&parts));
    if (!icon) ThrowLastError("CreateIconIndirect");
    return icon;
}

}  // namespace

TrayIconImages::TrayIconImages() : size_(SmallIconSizeForDpi(TaskbarDpi())) {}

bool TrayIconImages::FollowTaskbarSize() {
    const SIZE size = SmallIconSizeForDpi(TaskbarDpi());
    if (size.cx == size_.cx && size.cy == size_.cy) return false;
    size_ = size;
    for (auto& [id, icon] : loaded_) retired_.push_back(std::move(icon));
    loaded_.clear();
    if (standIn_) retired_.push_back(std::move(standIn_));
    return true;
}

HICON TrayIconImages::Icon(int resourceId) {
    auto found = loaded_.find(resourceId);
    if (found == loaded_.end()) found = loaded_.emplace(resourceId, LoadSmallIcon(resourceId, size_)).first;
    return found->second ? found->second.get() : StandIn();
}

std::vector<HICON> TrayIconImages::Frames(const ImageList* images) {
    std::vector<HICON> frames;
    if (images)
        for (const int resourceId : images->iconIds) frames.push_back(Icon(resourceId));
    if (frames.empty()) frames.push_back(StandIn());
    return frames;
}

HICON TrayIconImages::StandIn() {
    if (!standIn_) standIn_ = DrawDiscIcon(size_.cx, size_.cy);
    return standIn_.get();
}

}  // namespace orvane
