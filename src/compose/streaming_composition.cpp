#include "compose/streaming_composition.h"

#include <functional>
#include <future>
#include <optional>
#include <vector>

#include "compose/icon_colors.h"
#include "compose/preview_sampler.h"
#include "compose/rescaler/extended_precision.h"
#include "compose/rescaler/rescaler_threads.h"
#include "compose/rescaler/streaming_rescale.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/codecs/fast_stretch.h"
#include "platform/codecs/jpeg_scanline_reader.h"
#include "platform/codecs/picture.h"

namespace orvane {
namespace {

// An error of the file itself, which LoadPicture reports with the file's
// name, unlike errors of the composition.
class PictureError : public Error {
public:
    using Error::Error;
};

void Decoding(const std::function<void()>& step) {
    try {
        step();
    } catch (const PictureError&) {
        throw;
    } catch (const FileReadError&) {
        throw;
    } catch (const Error& error) {
        throw PictureError(error.what());
    }
}

void ReadRow(JpegScanlineReader& reader, uint8_t* row) {
    Decoding([&] { reader.ReadRows(&row, 1); });
}

// The whole-picture path decodes the file before it looks at the sizes, so a
// broken file is reported before a wallpaper size that cannot be made.
void DecodeTheRest(JpegScanlineReader& reader) {
    Decoding([&] { reader.Start(); });
    std::vector<uint8_t> row(reader.RowBytes());
    while (reader.NextRow() < reader.Height()) ReadRow(reader, row.data());
    Decoding([&] { reader.Finish(); });
}

// A halftone preview where the whole-picture path draws one: a picture of
// more colours than a palette display shows.
bool HalftonePreview(PixelFormat format, int displayBits) { return displayBits <= 8 && format != PixelFormat::Bits8; }

bool IsJpegPath(const std::string& path) {
    const std::string name = FileNamePart(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return extension == ".jpg" || extension == ".jpeg";
}

// A picture of the wallpaper's own size is the wallpaper: its rows are
// decoded straight into it.
void DecodeInPlace(JpegScanlineReader& reader, std::optional<PreviewSampler>& preview, Bitmap& wallpaper) {
    for (int y = 0; y < wallpaper.Height(); ++y) {
        uint8_t* row = wallpaper.Row(y);
        ReadRow(reader, row);
        if (preview) preview->TakeRow(y, row);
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

void RescaleWhileDecoding(JpegScanlineReader& reader, std::optional<PreviewSampler>& preview, Bitmap& wallpaper,
                          int threads) {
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
    const TwoPassPlan plan =
        MakeTwoPassPlan(reader.Width(), reader.Height(), wallpaper.Width(), wallpaper.Height(), grey ? 4 : 3);
    RescaleStreamedRows(plan, wallpaper, threads, fill);
}

// The fast stretch of rows that pass by once: each target row is the
// stretch of the source row under its centre, made when that row arrives.
void StretchWhileDecoding(JpegScanlineReader& reader, std::optional<PreviewSampler>& preview, Bitmap& wallpaper) {
    Bitmap line(reader.Width(), 1, reader.Format());
    if (reader.Format() == PixelFormat::Bits8) line.SetPalette(reader.Palette());
    const FastRowStretch stretch(reader.Width(), wallpaper.Width(), wallpaper.BitsPerPixel());
    int target = 0;
    for (int y = 0; y < reader.Height(); ++y) {
        ReadRow(reader, line.Row(0));
        if (preview) preview->TakeRow(y, line.Row(0));
        for (; target < wallpaper.Height() && FastRowStretch::SourceRow(target, reader.Height(), wallpaper.Height()) == y;
             ++target)
            stretch.Stretch(line, 0, wallpaper.Row(target));
    }
}

// An empty wallpaper: the picture's own bitmap when it keeps its size, else
// 24 bits, or 32 for a greyscale picture, as the whole-picture rescaler
// converts those.
Bitmap EmptyWallpaper(const JpegScanlineReader& reader, const WallpaperLayout& layout,
                      const CompositionRequest& request) {
    if (!request.highQuality)
        return Bitmap(layout.width, layout.height, PixelFormat::Device, ComposingBits(request.displayBits));
    if (layout.width == reader.Width() && layout.height == reader.Height()) return reader.MakeBitmap();
    const bool grey = reader.Format() == PixelFormat::Bits8;
    return Bitmap(layout.width, layout.height, grey ? PixelFormat::Bits32 : PixelFormat::Bits24);
}

// Memory is slow to touch the first time, and a large wallpaper costs about
// as much as decoding part of the picture, so it is made on another thread
// while libjpeg starts, which for a progressive file means decoding it all.
Bitmap StartWithWallpaper(JpegScanlineReader& reader, const WallpaperLayout& layout, const CompositionRequest& request,
                          int threads) {
    constexpr uint64_t kWorthAThread = uint64_t(1) << 20;
    if (threads < 2 || uint64_t(layout.width) * uint64_t(layout.height) * 3 < kWorthAThread) {
        Bitmap wallpaper = EmptyWallpaper(reader, layout, request);
        Decoding([&] { reader.Start(); });
        return wallpaper;
    }
    std::future<Bitmap> wallpaper = std::async(std::launch::async, [&] { return EmptyWallpaper(reader, layout, request); });
    Decoding([&] { reader.Start(); });
    return wallpaper.get();
}

Composition ComposeFromReader(JpegScanlineReader& reader, const CompositionRequest& request, int threads) {
    Decoding([&] { reader.ReadHeader(); });
    WallpaperLayout layout;
    try {
        layout = LayOutWallpaper(reader.Width(), reader.Height(), request);
    } catch (const Error&) {
        DecodeTheRest(reader);
        throw;
    }
    Composition result;
    result.mode = layout.mode;
    result.previewWidth = layout.previewWidth;
    result.previewHeight = layout.previewHeight;

    std::optional<PreviewSampler> preview;
    if (request.drawPreview)
        preview.emplace(reader.Width(), reader.Height(), reader.Format(), reader.Palette(), layout.previewWidth,
                        layout.previewHeight, HalftonePreview(reader.Format(), request.displayBits));
    result.wallpaper = StartWithWallpaper(reader, layout, request, threads);
    if (!request.highQuality)
        StretchWhileDecoding(reader, preview, result.wallpaper);
    else if (layout.width == reader.Width() && layout.height == reader.Height())
        DecodeInPlace(reader, preview, result.wallpaper);
    else
        RescaleWhileDecoding(reader, preview, result.wallpaper, threads);
    Decoding([&] { reader.Finish(); });

    result.iconBackgroundColor = result.wallpaper.PixelColor(0, 0);
    result.iconTextColor = IconTextColorFor(result.iconBackgroundColor);
    if (preview) result.preview = preview->Preview(ComposingBits(request.displayBits));
    return result;
}

}  // namespace

Composition ComposeJpegWallpaper(std::span<const uint8_t> file, const CompositionRequest& request, int threads) {
    std::optional<JpegScanlineReader> reader;
    Decoding([&] { reader.emplace(file); });
    return ComposeFromReader(*reader, request, threads);
}

Composition ComposeJpegWallpaper(std::span<const uint8_t> file, const CompositionRequest& request) {
    return ComposeJpegWallpaper(file, request, DefaultRescalerThreads());
}

Composition ComposePictureFile(const std::string& path, const CompositionRequest& request) {
    if (!IsJpegPath(path)) {
        Bitmap picture;
        try {
            picture = LoadPicture(path);
        } catch (const std::exception& error) {
            throw PictureFileError(error.what());
        }
        return ComposeWallpaper(picture, request);
    }
    std::optional<JpegScanlineReader> reader;
    try {
        reader.emplace(JpegScanlineReader::FromFile(path));
    } catch (const std::exception& error) {
        throw PictureFileError(error.what());
    }
    try {
        return ComposeFromReader(*reader, request, DefaultRescalerThreads());
    } catch (const PictureError& error) {
        throw PictureFileError(path + ": " + error.what());
    } catch (const FileReadError& error) {
        throw PictureFileError(error.what());
    }
}

}  // namespace orvane
