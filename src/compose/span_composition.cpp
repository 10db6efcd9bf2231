#include "compose/span_composition.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "compose/centred_row.h"
#include "compose/streaming_composition.h"
#include "image/bmp_codec.h"
#include "base/error.h"
#include "base/file_io.h"

namespace orvane {
namespace {

constexpr int kBatchRows = 64;

// A monitor's wallpaper and where it lies in the span: `left` and `top`
// are the monitor's edges counted from the span's top-left corner.
struct LaidWallpaper {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const Bitmap* wallpaper = nullptr;
    DisplayMode mode = DisplayMode::Centered;
};

const std::string& PictureFor(const std::vector<std::string>& picturePaths, size_t monitor) {
    return picturePaths[picturePaths.size() == 1 ? 0 : monitor];
}

// Every monitor's composition, in the monitors' order; only the primary's
// (the first) draws a preview. A monitor of the same size showing the same
// picture as an earlier one shares its composition rather than composing
// it again.
std::vector<std::shared_ptr<Composition>> ComposeMonitors(const std::vector<std::string>& picturePaths,
                                                          const std::vector<Monitor>& monitors,
                                                          const CompositionRequest& request) {
    std::vector<std::shared_ptr<Composition>> compositions;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const std::string& path = PictureFor(picturePaths, i);
        std::shared_ptr<Composition> composition;
        for (size_t j = 0; j < i && !composition; ++j)
            if (PictureFor(picturePaths, j) == path && monitors[j].width == monitors[i].width &&
                monitors[j].height == monitors[i].height)
                composition = compositions[j];
        if (!composition) {
            CompositionRequest own = request;
            own.screenWidth = monitors[i].width;
            own.screenHeight = monitors[i].height;
            own.drawPreview = request.drawPreview && i == 0;
            composition = std::make_shared<Composition>(ComposePictureFile(path, own));
        }
        compositions.push_back(std::move(composition));
    }
    return compositions;
}

bool SameFormat(const Bitmap& a, const Bitmap& b) {
    return a.Format() == b.Format() && a.BitsPerPixel() == b.BitsPerPixel() && a.Masks() == b.Masks();
}

// Black must be all-zero bytes and each pixel whole bytes, which no
// palette format promises.
bool PaletteFormat(const Bitmap& bitmap) { return bitmap.BitsPerPixel() <= 8; }

// Wallpapers of differing or palette formats are all turned to 24 bits,
// which holds each of their colours as the display reads it.
void BringToOneFormat(const std::vector<std::shared_ptr<Composition>>& compositions) {
    const Bitmap& first = compositions.front()->wallpaper;
    const bool shared = std::all_of(compositions.begin(), compositions.end(),
                                    [&](const auto& composition) { return SameFormat(composition->wallpaper, first); });
    if (shared && !PaletteFormat(first)) return;
    for (const auto& composition : compositions) composition->wallpaper.ConvertTo(PixelFormat::Bits24);
}

Bitmap RowsLike(const Bitmap& wallpaper, int width, int rows) {
    if (wallpaper.Format() == PixelFormat::Custom)
        return Bitmap::WithMasks(width, rows, wallpaper.BitsPerPixel(), wallpaper.Masks());
    return Bitmap(width, rows, wallpaper.Format(), DisplayBitsOf(wallpaper));
}

void CopyPixels(const uint8_t* from, int count, int pixelBytes, uint8_t* to) {
    std::memcpy(to, from, size_t(count) * size_t(pixelBytes));
}

// Row `y` of the monitor (0 at its top) into `row`, the span's row.
void LayCentredMonitorRow(const LaidWallpaper& laid, int y, int pixelBytes, uint8_t* row) {
    const Bitmap& wallpaper = *laid.wallpaper;
    const int wallpaperY = y - CentredOffset(laid.height, wallpaper.Height());
    if (wallpaperY < 0 || wallpaperY >= wallpaper.Height()) return;
    LayCentredRow(wallpaper.Row(wallpaperY), wallpaper.Width(), laid.width, size_t(pixelBytes),
                  row + size_t(laid.left) * size_t(pixelBytes));
}

void LayTiledRow(const LaidWallpaper& laid, int y, int pixelBytes, uint8_t* row) {
    const Bitmap& wallpaper = *laid.wallpaper;
    const uint8_t* tileRow = wallpaper.Row(y % wallpaper.Height());
    for (int x = 0; x < laid.width; x += wallpaper.Width())
        CopyPixels(tileRow, std::min(wallpaper.Width(), laid.width - x), pixelBytes,
                   row + size_t(laid.left + x) * size_t(pixelBytes));
}

// Row `y` of the span, black where no monitor shows anything.
void LaySpanRow(const std::vector<LaidWallpaper>& laid, int y, int pixelBytes, uint8_t* row, size_t rowBytes) {
    std::fill(row, row + rowBytes, uint8_t(0));
    for (const LaidWallpaper& monitor : laid) {
        if (y < monitor.top || y >= monitor.top + monitor.height) continue;
        if (monitor.mode == DisplayMode::Tiled)
            LayTiledRow(monitor, y - monitor.top, pixelBytes, row);
        else
            LayCentredMonitorRow(monitor, y - monitor.top, pixelBytes, row);
    }
}

void WriteSpanRows(const std::vector<LaidWallpaper>& laid, const Monitor& box, const PositionedWriter& write) {
    Bitmap batch = RowsLike(*laid.front().wallpaper, box.width, std::min(kBatchRows, box.height));
    BmpRowWriter writer(batch, box.height, write);
    const int pixelBytes = (batch.BitsPerPixel() + 7) / 8;
    for (int first = 0; first < box.height; first += batch.Height()) {
        const int end = std::min(box.height, first + batch.Height());
        for (int y = first; y < end; ++y) LaySpanRow(laid, y, pixelBytes, batch.Row(y - first), batch.Stride());
        writer.WriteRows(first, end, [&](int y) { return batch.Row(y - first); });
    }
}

std::vector<LaidWallpaper> LayOnSpan(const std::vector<Monitor>& monitors, const Monitor& box,
                                     const std::vector<std::shared_ptr<Composition>>& compositions) {
    std::vector<LaidWallpaper> laid;
    for (size_t i = 0; i < monitors.size(); ++i)
        laid.push_back({int(int64_t(monitors[i].x) - box.x), int(int64_t(monitors[i].y) - box.y), monitors[i].width,
                        monitors[i].height, &compositions[i]->wallpaper, compositions[i]->mode});
    return laid;
}

// Each file from the `monitor`th on, each written while the next ones are
// (a file is put in place only once its own writing returns): a picture
// that cannot be read leaves every file as it was. A centred wallpaper
// goes to its file as it is decoded, as a single monitor's does; any other
// is held whole and laid out on the monitor.
void WriteMonitorFiles(const std::vector<std::string>& picturePaths, const std::vector<Monitor>& monitors,
                       const CompositionRequest& request, const std::vector<std::string>& bmpPaths, size_t monitor,
                       std::vector<Composition>& compositions) {
    if (monitor == monitors.size()) return;
    const Monitor own{.width = monitors[monitor].width, .height = monitors[monitor].height};
    CompositionRequest ownRequest = request;
    ownRequest.screenWidth = own.width;
    ownRequest.screenHeight = own.height;
    ownRequest.drawPreview = request.drawPreview && monitor == 0;
    ReplaceFileWithPieces(bmpPaths[monitor], [&](const PositionedWriter& write) {
        auto composition =
            std::make_shared<Composition>(ComposeWallpaperOnScreen(PictureFor(picturePaths, monitor), ownRequest, write));
        if (!composition->wallpaper.Empty()) {
            BringToOneFormat({composition});
            WriteSpanRows(LayOnSpan({own}, own, {composition}), own, write);
            composition->wallpaper = Bitmap();
        }
        compositions[monitor] = std::move(*composition);
        WriteMonitorFiles(picturePaths, monitors, request, bmpPaths, monitor + 1, compositions);
    }, request.stop.get());
}

}  // namespace

void CheckPictureCount(size_t pictures, size_t monitors) {
    if (pictures != 1 && pictures != monitors)
        throw Error("expected one picture for every monitor or one for each of the " + std::to_string(monitors) +
                    ", not " + std::to_string(pictures));
}

std::vector<Composition> ComposeMonitorFilesToBmp(const std::vector<std::string>& picturePaths,
                                                  const std::vector<Monitor>& monitors,
                                                  const CompositionRequest& request,
                                                  const std::vector<std::string>& bmpPaths) {
    CheckMonitorLayout(monitors);
    CheckPictureCount(picturePaths.size(), monitors.size());
    if (bmpPaths.size() != monitors.size()) throw Error("expected one wallpaper file for each monitor");
    std::vector<Composition> compositions(monitors.size());
    WriteMonitorFiles(picturePaths, monitors, request, bmpPaths, 0, compositions);
    return compositions;
}

SpanComposition ComposeSpanToBmp(const std::vector<std::string>& picturePaths, const std::vector<Monitor>& monitors,
                                 const CompositionRequest& request, const std::string& bmpPath) {
    CheckMonitorLayout(monitors);
    CheckPictureCount(picturePaths.size(), monitors.size());
    const std::vector<std::shared_ptr<Composition>> compositions = ComposeMonitors(picturePaths, monitors, request);
    BringToOneFormat(compositions);
    SpanComposition result;
    result.box = BoundingBox(monitors);
    const std::vector<LaidWallpaper> laid = LayOnSpan(monitors, result.box, compositions);
    ReplaceFileWithPieces(
        bmpPath, [&](const PositionedWriter& write) { WriteSpanRows(laid, result.box, write); }, request.stop.get());
    result.bits = compositions.front()->wallpaper.BitsPerPixel();
    for (size_t i = 0; i < monitors.size(); ++i) {
        compositions[i]->wallpaper = Bitmap();
        result.monitors.push_back({monitors[i], *compositions[i]});
    }
    return result;
}

}  // namespace orvane
