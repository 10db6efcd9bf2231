#include "thumbnails/thumbnail.h"

#include <new>
#include <stdexcept>
#include <vector>

#include "base/error.h"
#include "image/bmp_codec.h"
#include "image/jpeg/jpeg_scanline_reader.h"
#include "image/picture.h"
#include "image/picture_error.h"
#include "image/png_codec.h"
#include "image/png_scanline_reader.h"
#include "thumbnails/bitmap_reduction.h"
#include "thumbnails/thumbnail_size.h"
#include "thumbnails/webp_thumbnail.h"

namespace orvane {
namespace {

// Streamed from the file, its rows made by libjpeg at the largest
// reduction that still leaves the thumbnail's size, then averaged.
Thumbnail JpegThumbnail(const std::string& path, int side) {
    JpegScanlineReader reader = JpegScanlineReader::FromFile(path);
    reader.ReadHeader();
    const int width = reader.Width();
    const int height = reader.Height();
    reader.SetScale(JpegReductionFor(width, height, side));
    // A thumbnail is one of many made at once, each on a worker thread.
    reader.SetScanThreads(1);
    reader.Start();
    return ReducedRows(reader, width, height, side);
}

// The file is held compressed, its rows decoded one at a time; an
// interlaced file's rows are whole only after its last pass: it is decoded
// whole.
Thumbnail PngThumbnail(const std::string& path, int side) {
    std::vector<uint8_t> file = ReadPictureFile(path);
    {
        PngScanlineReader header{std::span<const uint8_t>(file)};
        header.ReadHeader();
        if (header.Interlaced()) return ReducedBitmap(DecodePng(file), Orientation::AsStored, side);
    }
    PngScanlineReader reader(std::move(file));
    reader.ReadHeader();
    reader.Start();
    return ReducedRows(reader, reader.Width(), reader.Height(), side);
}

Thumbnail ThumbnailOf(PictureKind kind, const std::string& path, int side) {
    switch (kind) {
        case PictureKind::Jpeg: return JpegThumbnail(path, side);
        case PictureKind::Png: return PngThumbnail(path, side);
        case PictureKind::Webp: return WebpThumbnail(ReadPictureFile(path), side);
        case PictureKind::Bmp: return ReducedBitmap(DecodeBmp(ReadPictureFile(path)), Orientation::AsStored, side);
        case PictureKind::None: break;
    }
    throw Error("No picture decoder");
}

}  // namespace

// The faults are told as LoadPicture tells them.
Thumbnail MakeThumbnail(const std::string& path, int side) {
    if (side < 1) throw Error("A thumbnail has at least one pixel a side");
    const PictureKind kind = PictureKindOf(path);
    if (kind == PictureKind::None)
        throw PictureError(PictureFault::DamagedData, path, "No picture decoder for " + path);
    try {
        return ThumbnailOf(kind, path, side);
    } catch (const PictureError&) {
        throw;
    } catch (const Error& error) {
        throw PictureError(PictureFault::DamagedData, path, path + ": " + error.what());
    } catch (const std::bad_alloc&) {
        throw PictureError(PictureFault::TooLarge, path, path + ": there is not enough memory for this picture");
    } catch (const std::length_error& error) {
        throw PictureError(PictureFault::TooLarge, path, error.what());
    } catch (const std::exception& error) {
        throw PictureError(PictureFault::DamagedData, path, error.what());
    }
}

}  // namespace orvane
