#include "compose/streaming_composition.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <future>
#include <optional>
#include <vector>

#include "compose/centred_row.h"
#include "compose/icon_colors.h"
#include "compose/preview_sampler.h"
#include "compose/rescaler/extended_precision.h"
#include "compose/rescaler/rescaler_threads.h"
#include "compose/rescaler/streamed_stretch.h"
#include "compose/rescaler/streaming_rescale.h"
#include "base/error.h"
#include "base/file_io.h"
#include "image/bmp_codec.h"
#include "image/jpeg/jpeg_scanline_reader.h"
#include "image/picture.h"
#include "image/picture_error.h"
#include "image/png_scanline_reader.h"
#include "image/webp/webp_row_reader.h"

namespace orvane {
namespace {

// A step of the reader's that fails is a failure of the picture, told with
// its path as LoadPicture tells it; the composition's own errors are not.
void Decoding(const PictureRowReader& reader, const std::function<void()>& step) {
    try {
        step();
    } catch (const PictureError&) {
        throw;
    } catch (const WorkStopped&) {
        throw;
    } catch (const Error& error) {
        const std::string& path = reader.PicturePath();
        throw PictureError(PictureFault::DamagedData, path, path.empty() ? error.what() : path + ": " + error.what());
    }
}

void ReadRow(PictureRowReader& reader, uint8_t* row) {
    Decoding(reader, [&] { reader.ReadRows(&row, 1); });
}

// The whole-picture path decodes the file before it looks at the sizes, so a
// broken file is reported before a wallpaper size that cannot be made.
void DecodeTheRest(PictureRowReader& reader) {
    Decoding(reader, [&] { reader.Start(); });
    std::vector<uint8_t> row(reader.RowBytes());
    while (reader.NextRow() < reader.Height()) ReadRow(reader, row.data());
    Decoding(reader, [&] { reader.Finish(); });
}

// A halftone preview where the whole-picture path draws one: a picture of
// more colours than a palette display shows.
bool HalftonePreview(PixelFormat format, int displayBits) { return displayBits <= 8 && format != PixelFormat::Bits8; }

// Where the wallpaper's rows go as they are made: a bitmap held whole, or
// a BMP file written a batch of rows at a time.
class WallpaperRows : public TargetRows {
public:
    virtual ~WallpaperRows() = default;  // owned through this class
    virtual ColorRef TopLeftColor() const = 0;
};

class WholeWallpaper : public WallpaperRows {
public:
    explicit WholeWallpaper(Bitmap bitmap) : bitmap_(std::move(bitmap)) {}
    uint8_t* Row(int y) override { return bitmap_.Row(y); }
    void Finished(int, int) override {}
    ColorRef TopLeftColor() const override { return bitmap_.PixelColor(0, 0); }
    Bitmap Take() { return std::move(bitmap_); }

private:
    Bitmap bitmap_;
};

// Holds only the rows of one batch; the top row is kept for its colour.
class BatchedWallpaperRows : public WallpaperRows {
public:
    uint8_t* Row(int y) override { return batch_.Row(y % batch_.Height()); }
    ColorRef TopLeftColor() const override { return topRow_.PixelColor(0, 0); }

protected:
    BatchedWallpaperRows(Bitmap topRow, int batchRows)
        : topRow_(std::move(topRow)), batch_(topRow_.Width(), batchRows, topRow_.Format(), topRow_.BitsPerPixel()) {}
    const Bitmap& TopRow() const { return topRow_; }
    void KeepTopRow(int first) {
        if (first == 0) std::copy(Row(0), Row(0) + topRow_.Stride(), topRow_.Row(0));
    }

private:
    Bitmap topRow_;
    Bitmap batch_;
};

class WallpaperFile : public BatchedWallpaperRows {
public:
    WallpaperFile(Bitmap topRow, int height, int batchRows, const PositionedWriter& write)
        : BatchedWallpaperRows(std::move(topRow), batchRows), writer_(TopRow(), height, write) {}
    void Finished(int first, int end) override {
        writer_.WriteRows(first, end, [this](int y) { return Row(y); });
        KeepTopRow(first);
    }

private:
    BmpRowWriter writer_;
};

// Rows of a screen's width in the wallpaper's pixel format.
Bitmap ScreenRowsLike(const Bitmap& wallpaperRow, int width) {
    return Bitmap(width, 1, wallpaperRow.Format(), DisplayBitsOf(wallpaperRow));
}

// The wallpaper laid centred on a screen, as the desktop lays it on one
// monitor (CentredOffset), in a BMP of the screen's size: cropped where it
// is larger, black around it where it is smaller. Holds one batch of the wallpaper's rows
// and one row of the screen's; the black rows above and below are written
// once the last row is in, so nothing is written for a picture whose data
// runs out.
class CentredWallpaperFile : public BatchedWallpaperRows {
public:
    CentredWallpaperFile(Bitmap topRow, int height, int batchRows, int screenWidth, int screenHeight,
                         const PositionedWriter& write)
        : BatchedWallpaperRows(std::move(topRow), batchRows), screenRow_(ScreenRowsLike(TopRow(), screenWidth)),
          writer_(screenRow_, screenHeight, write), top_(CentredOffset(screenHeight, height)), height_(height),
          screenHeight_(screenHeight),
          pixelBytes_(size_t(TopRow().BitsPerPixel() + 7) / 8) {
        ClearScreenRow();
    }
    void Finished(int first, int end) override {
        for (int y = first; y < end; ++y) {
            const int screenY = y + top_;
            if (screenY < 0 || screenY >= screenHeight_) continue;
            if (!LayCentredRow(Row(y), TopRow().Width(), screenRow_.Width(), pixelBytes_, screenRow_.Row(0))) continue;
            writer_.WriteRow(screenY, screenRow_.Row(0));
        }
        KeepTopRow(first);
        if (end == height_) WriteBlackRows();
    }

private:
    void ClearScreenRow() { std::fill(screenRow_.Row(0), screenRow_.Row(0) + screenRow_.Stride(), uint8_t(0)); }
    void WriteBlackRows() {
        ClearScreenRow();
        for (int y = 0; y < screenHeight_; ++y)
            if (y < top_ || y >= top_ + height_) writer_.WriteRow(y, screenRow_.Row(0));
    }

    Bitmap screenRow_;
    BmpRowWriter writer_;
    int top_;
    int height_;
    int screenHeight_;
    size_t pixelBytes_;
};

// A picture of the wallpaper's own size is the wallpaper: its rows are
// decoded straight into it.
void DecodeInPlace(PictureRowReader& reader, std::optional<PreviewSampler>& preview, WallpaperRows& wallpaper) {
    for (int y = 0; y < reader.Height(); ++y) {
        uint8_t* row = wallpaper.Row(y);
        ReadRow(reader, row);
        if (preview) preview->TakeRow(y, row);
        wallpaper.Finished(y, y + 1);
    }
}

// Greyscale pictures are rescaled as 32-bit pixels, as the whole-picture
// rescaler converts them: the grey level in the three colour bytes, then 0.
void GreyToBgr0(const uint8_t* grey, uint8_t* bgr0, int width) {
    for (int x = 0; x < width; ++x, bgr0 += 4) {
        bgr0[0] = bgr0[1] = bgr0[2] = grey[x];
        bgr0[3] = 0;
    }
}

void RescaleWhileDecoding(PictureRowReader& reader, std::optional<PreviewSampler>& preview, const TwoPassPlan& plan,
                          WallpaperRows& wallpaper, int threads) {
    const bool grey = reader.Format() == PixelFormat::Bits8;
    std::vector<uint8_t> greyRow(grey ? reader.RowBytes() : 0);
    auto fill = [&](uint8_t* const* rows, int first, int count) {
        for (int i = 0; i < count; ++i) {
            uint8_t* row = grey ? greyRow.data() : rows[i];
            ReadRow(reader, row);
            if (preview) preview->TakeRow(first + i, row);
            if (grey) GreyToBgr0(row, rows[i], reader.Width());
        }
    };
    ExtendedPrecisionScope precision;
    RescaleStreamedRows(plan, wallpaper, StreamedRescaleThreads(plan, threads), fill);
}

// The fast stretch of rows that pass by once: each target row is the
// stretch of the source row under its centre, made on a helper thread
// while the next rows are decoded, and finished a chunk's rows at a time.
void StretchWhileDecoding(PictureRowReader& reader, std::optional<PreviewSampler>& preview,
                          const WallpaperLayout& layout, int displayBits, WallpaperRows& wallpaper, int threads) {
    const StretchSource source{reader.Width(), reader.Height(), reader.Format(), reader.Palette()};
    auto fill = [&](uint8_t* const* rows, int first, int count) {
        for (int i = 0; i < count; ++i) {
            ReadRow(reader, rows[i]);
            if (preview) preview->TakeRow(first + i, rows[i]);
        }
    };
    StretchStreamedRows(source, layout.width, layout.height, displayBits, wallpaper, threads, fill);
}

bool KeepsItsSize(const PictureRowReader& reader, const WallpaperLayout& layout) {
    return layout.width == reader.Width() && layout.height == reader.Height();
}

// `rows` rows of the wallpaper's format: the picture's own when it keeps
// its size, else 24 bits, or 32 for a greyscale picture, as the
// whole-picture rescaler converts those; the display's with the fast
// stretch.
Bitmap WallpaperRowsLike(const PictureRowReader& reader, const WallpaperLayout& layout,
                         const CompositionRequest& request, int rows) {
    if (!request.highQuality)
        return Bitmap(layout.width, rows, PixelFormat::Device, ComposingBits(request.displayBits));
    if (KeepsItsSize(reader, layout)) {
        Bitmap bitmap(layout.width, rows, reader.Format());
        if (reader.Format() == PixelFormat::Bits8) bitmap.SetPalette(reader.Palette());
        return bitmap;
    }
    const bool grey = reader.Format() == PixelFormat::Bits8;
    return Bitmap(layout.width, rows, grey ? PixelFormat::Bits32 : PixelFormat::Bits24);
}

// Memory is slow to touch the first time, and a large wallpaper costs about
// as much as decoding part of the picture, so it is made on another thread
// while libjpeg starts, which for a progressive file means decoding it all.
Bitmap StartWithWallpaper(PictureRowReader& reader, const WallpaperLayout& layout, const CompositionRequest& request,
                          int threads) {
    constexpr uint64_t kWorthAThread = uint64_t(1) << 20;
    if (threads < 2 || uint64_t(layout.width) * uint64_t(layout.height) * 3 < kWorthAThread) {
        Bitmap wallpaper = WallpaperRowsLike(reader, layout, request, layout.height);
        Decoding(reader, [&] { reader.Start(); });
        return wallpaper;
    }
    std::future<Bitmap> wallpaper =
        std::async(std::launch::async, [&] { return WallpaperRowsLike(reader, layout, request, layout.height); });
    Decoding(reader, [&] { reader.Start(); });
    return wallpaper.get();
}

void WriteWholeWallpaper(const Bitmap& wallpaper, const PositionedWriter& file) {
    constexpr int kBatchRows = 64;
    BmpRowWriter writer(wallpaper, wallpaper.Height(), file);
    for (int y = 0; y < wallpaper.Height(); y += kBatchRows)
        writer.WriteRows(y, std::min(wallpaper.Height(), y + kBatchRows), [&](int row) { return wallpaper.Row(row); });
}

// A picture stored turned or mirrored is turned upright whole before the
// fit sees its size: its rows arrive in an order no streamed rescale can
// take.
Composition ComposeUpright(PictureRowReader& reader, const CompositionRequest& request,
                           const PositionedWriter* file) {
    Bitmap upright;
    Decoding(reader, [&] {
        reader.Start();
        upright = DecodeUpright(reader);
    });
    Composition result = ComposeWallpaper(upright, request);
    if (file) {
        upright = Bitmap();
        WriteWholeWallpaper(result.wallpaper, *file);
        result.wallpaper = Bitmap();
    }
    return result;
}

// Composes while decoding, into a bitmap held whole or, given `file`,
// straight into a BMP file; with `onScreen`, a centred wallpaper goes into
// the file laid on the request's screen, any other is held whole.
Composition ComposeFromReader(PictureRowReader& reader, const CompositionRequest& request, int threads,
                              const PositionedWriter* file, bool onScreen = false) {
    Decoding(reader, [&] { reader.ReadHeader(); });
    if (reader.StoredOrientation() != Orientation::AsStored)
        return ComposeUpright(reader, request, onScreen ? nullptr : file);
    WallpaperLayout layout;
    try {
        layout = LayOutWallpaper(reader.Width(), reader.Height(), request);
    } catch (const Error&) {
        DecodeTheRest(reader);
        throw;
    }
    if (onScreen && (layout.mode != DisplayMode::Centered ||
                     WallpaperRowsLike(reader, layout, request, 0).BitsPerPixel() <= 8))
        file = nullptr;
    Composition result;
    result.mode = layout.mode;
    result.previewWidth = layout.previewWidth;
    result.previewHeight = layout.previewHeight;

    const bool rescales = request.highQuality && !KeepsItsSize(reader, layout);
    std::optional<TwoPassPlan> plan;
    if (rescales) {
        ExtendedPrecisionScope precision;
        plan = MakeTwoPassPlan(reader.Width(), reader.Height(), layout.width, layout.height,
                               reader.Format() == PixelFormat::Bits8 ? 4 : 3);
    }

    std::optional<PreviewSampler> preview;
    if (request.drawPreview)
        preview.emplace(reader.Width(), reader.Height(), reader.Format(), reader.Palette(), layout.previewWidth,
                        layout.previewHeight, HalftonePreview(reader.Format(), request.displayBits));
    std::unique_ptr<WallpaperRows> wallpaper;
    WholeWallpaper* whole = nullptr;
    if (file) {
        Decoding(reader, [&] { reader.Start(); });
        const int batchRows = std::max(1, plan                  ? MostRowsFinishedAtOnce(*plan)
                                          : !request.highQuality ? MostRowsStretchedAtOnce(reader.Height(), layout.height)
                                                                 : 1);
        if (onScreen)
            wallpaper = std::make_unique<CentredWallpaperFile>(WallpaperRowsLike(reader, layout, request, 1),
                                                               layout.height, batchRows, request.screenWidth,
                                                               request.screenHeight, *file);
        else
            wallpaper = std::make_unique<WallpaperFile>(WallpaperRowsLike(reader, layout, request, 1), layout.height,
                                                        batchRows, *file);
    } else {
        auto bitmap = std::make_unique<WholeWallpaper>(StartWithWallpaper(reader, layout, request, threads));
        whole = bitmap.get();
        wallpaper = std::move(bitmap);
    }
    const Bitmap format = WallpaperRowsLike(reader, layout, request, 0);
    if (!request.highQuality)
        StretchWhileDecoding(reader, preview, layout, ComposingBits(request.displayBits), *wallpaper, threads);
    else if (!rescales)
        DecodeInPlace(reader, preview, *wallpaper);
    else
        RescaleWhileDecoding(reader, preview, *plan, *wallpaper, threads);
    Decoding(reader, [&] { reader.Finish(); });

    result.wallpaperWidth = layout.width;
    result.wallpaperHeight = layout.height;
    result.wallpaperBits = format.BitsPerPixel();
    result.iconBackgroundColor = wallpaper->TopLeftColor();
    result.iconTextColor = IconTextColorFor(result.iconBackgroundColor);
    if (whole) result.wallpaper = whole->Take();
    if (preview) result.preview = TilePreview(preview->Preview(ComposingBits(request.displayBits)), layout.mode);
    return result;
}

}  // namespace

Composition ComposeJpegWallpaper(std::span<const uint8_t> file, const CompositionRequest& request, int threads) {
    JpegScanlineReader reader(file);
    return ComposeFromReader(reader, request, threads, nullptr);
}

Composition ComposeJpegWallpaper(std::span<const uint8_t> file, const CompositionRequest& request) {
    return ComposeJpegWallpaper(file, request, DefaultRescalerThreads());
}

namespace {

// A PNG file is held compressed, a small part of its picture, while its
// rows are decoded. An interlaced one, or one whose header does not read,
// is left to the whole-picture decoder, which tells what is wrong with it.
std::unique_ptr<PictureRowReader> OpenPngRows(const std::string& path) {
    std::vector<uint8_t> file = ReadPictureFile(path);
    try {
        PngScanlineReader header{std::span<const uint8_t>(file)};
        header.ReadHeader();
        if (header.Interlaced()) return nullptr;
    } catch (const Error&) {
        return nullptr;
    }
    auto reader = std::make_unique<PngScanlineReader>(std::move(file));
    reader->NamePicture(path);
    return reader;
}

// A reader of the picture's rows as they are decoded, for the kinds of
// picture whose decoder gives them so; none for the others.
std::unique_ptr<PictureRowReader> OpenRowReader(const std::string& path) {
    switch (PictureKindOf(path)) {
        case PictureKind::Jpeg: return std::make_unique<JpegScanlineReader>(JpegScanlineReader::FromFile(path));
        case PictureKind::Png: return OpenPngRows(path);
        case PictureKind::Webp: return std::make_unique<WebpRowReader>(WebpRowReader::FromFile(path));
        default: return nullptr;
    }
}

// A picture whose decoding or composition needs more memory than can be
// had is one that cannot be read: it is skipped like a damaged one, and
// the wallpaper file stays as it was.
template <class Action>
Composition WithinMemory(const std::string& path, Action action) {
    try {
        return action();
    } catch (const std::bad_alloc&) {
        throw PictureError(PictureFault::TooLarge, path, path + ": there is not enough memory for this picture");
    }
}

}  // namespace

Composition ComposePictureFile(const std::string& path, const CompositionRequest& request) {
    return WithinMemory(path, [&] {
        const std::unique_ptr<PictureRowReader> reader = OpenRowReader(path);
        if (!reader) return ComposeWallpaper(LoadPicture(path), request);
        return ComposeFromReader(*reader, request, DefaultRescalerThreads(), nullptr);
    });
}

Composition ComposeWallpaperOnScreen(const std::string& path, const CompositionRequest& request,
                                          const PositionedWriter& write) {
    return WithinMemory(path, [&] {
        const std::unique_ptr<PictureRowReader> reader = OpenRowReader(path);
        if (!reader) return ComposeWallpaper(LoadPicture(path), request);
        return ComposeFromReader(*reader, request, DefaultRescalerThreads(), &write, true);
    });
}

Composition ComposePictureFileToBmp(const std::string& path, const CompositionRequest& request,
                                    const std::string& bmpPath) {
    return WithinMemory(path, [&] {
        Composition result;
        const std::unique_ptr<PictureRowReader> reader = OpenRowReader(path);
        if (!reader) {
            result = ComposeWallpaper(LoadPicture(path), request);
            if (request.stop && request.stop->load()) throw WorkStopped();
            ReplaceFileWith(bmpPath, [&](const ByteWriter& write) { WriteBmp(result.wallpaper, write); });
            result.wallpaper = Bitmap();
            return result;
        }
        ReplaceFileWithPieces(bmpPath, [&](const PositionedWriter& write) {
            result = ComposeFromReader(*reader, request, DefaultRescalerThreads(), &write);
        }, request.stop.get());
        return result;
    });
}

}  // namespace orvane
