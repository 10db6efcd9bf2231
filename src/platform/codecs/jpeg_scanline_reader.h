#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/codecs/bitmap.h"
#include "platform/codecs/exif_orientation.h"
#include "platform/error.h"

namespace orvane {

struct JpegReaderState;

// Decodes a JPEG file a few scan lines at a time, top row first, so that
// neither the file nor the whole picture has to be held. The rows are those
// DecodeJpeg gives: colour pictures as blue, green, red (Bits24), greyscale
// ones as one byte per pixel (Bits8 with a grey palette). The steps come in
// order: ReadHeader, Start, ReadRows until the last row, Finish. Every
// failure of the file's content, a truncated file included, raises Error
// with DecodeJpeg's message.
class JpegScanlineReader {
public:
    // Reads a file held in memory, which must outlive the reader.
    explicit JpegScanlineReader(std::span<const uint8_t> file);
    // Reads the file at a UTF-8 path bit by bit. A file that cannot be opened
    // raises the error ReadWholeFile gives for it; one that cannot be read
    // to its end raises FileReadError.
    static JpegScanlineReader FromFile(const std::string& path);

    JpegScanlineReader(JpegScanlineReader&&) noexcept;
    ~JpegScanlineReader();
    JpegScanlineReader(const JpegScanlineReader&) = delete;
    JpegScanlineReader& operator=(const JpegScanlineReader&) = delete;

    // Reads the header and refuses a picture too large for a bitmap before
    // anything is allocated for it.
    void ReadHeader();
    // Starts decompressing. A progressive file is decoded whole here (into
    // libjpeg's coefficients); a baseline one only when its rows are read.
    void Start();

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelFormat Format() const { return format_; }
    // How the stored rows must be turned to be seen upright, from the
    // file's first Exif segment; the rows themselves come as stored.
    Orientation StoredOrientation() const { return orientation_; }
    // Bytes of one decoded row: 3 or 1 per pixel, no padding.
    size_t RowBytes() const;
    int NextRow() const;

    // Decodes the next `count` rows into rows[0] .. rows[count - 1]; there
    // must be that many left.
    void ReadRows(uint8_t* const* rows, int count);

    // Reads the rest of the file after the last row; a file that ends early
    // raises Error here.
    void Finish();

    // The grey palette of a greyscale picture, else none.
    std::vector<PaletteEntry> Palette() const;

    // An empty bitmap of the picture's size and format, grey palette
    // included, as DecodeJpeg would fill it.
    Bitmap MakeBitmap() const;

private:
    explicit JpegScanlineReader(std::unique_ptr<JpegReaderState> state);
    void Check(bool succeeded) const;

    std::unique_ptr<JpegReaderState> state_;
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Bits24;
    Orientation orientation_ = Orientation::AsStored;
};

// A file that could be opened but not read to its end.
class FileReadError : public Error {
public:
    using Error::Error;
};

}  // namespace orvane
