#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "image/exif_orientation.h"
#include "image/picture_row_reader.h"
#include "base/error.h"

namespace orvane {

struct JpegReaderState;

// Decodes a JPEG file a few scan lines at a time, so that neither the file
// nor the whole picture has to be held: colour pictures as blue, green, red
// (Bits24), greyscale ones as Bits8 with a grey palette. Every failure of
// the file's content, a truncated file included, raises Error with
// DecodeJpeg's message.
class JpegScanlineReader : public PictureRowReader {
public:
    // Reads a file held in memory, which must outlive the reader.
    explicit JpegScanlineReader(std::span<const uint8_t> file);
    // Reads the file at a UTF-8 path bit by bit. A file that cannot be
    // opened, or read to its end, raises PictureError (UnreadableFile), with
    // the message ReadWholeFile gives for it.
    static JpegScanlineReader FromFile(const std::string& path);

    JpegScanlineReader(JpegScanlineReader&&) noexcept;
    ~JpegScanlineReader() override;
    JpegScanlineReader(const JpegScanlineReader&) = delete;
    JpegScanlineReader& operator=(const JpegScanlineReader&) = delete;

    void ReadHeader() override;
    // Starts decompressing. A progressive file is decoded whole here (into
    // libjpeg's coefficients), its scans on several threads at once when
    // they allow it; a baseline one only when its rows are read.
    void Start() override;
    // Between ReadHeader and Start: the rows at 1/denominator (2, 4 or 8)
    // of the size, made by libjpeg's reduced inverse transform, which costs
    // far less than the full-size rows; Width and Height then give the
    // reduced size (each side divided, rounded up). 1 is the full size.
    void SetScale(int denominator);
    // The threads that decode a progressive file's scans (1: libjpeg alone,
    // one scan after the other); by default ThreadsToUse, and never more
    // than the file has scans.
    void SetScanThreads(int threads);
    // Whether the scans of a started reader's file were decoded by our
    // threads rather than by libjpeg alone.
    bool DecodedOnThreads() const;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    PixelFormat Format() const override { return format_; }
    // From the file's first Exif segment.
    Orientation StoredOrientation() const override { return orientation_; }
    int NextRow() const override;

    void ReadRows(uint8_t* const* rows, int count) override;
    void Finish() override;

    // The grey palette of a greyscale picture, else none.
    std::vector<PaletteEntry> Palette() const override;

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

}  // namespace orvane
