#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "image/picture_row_reader.h"

namespace orvane {

struct WebpRowSource;

// Decodes a WebP picture a few rows at a time through libwebp's incremental
// decoder, the file read in pieces as the rows need them: the rows are
// those DecodeWebp gives (blue, green, red; transparency over black; of an
// animation its first frame laid on a black canvas). Every failure of the
// file's content raises Error with DecodeWebp's message; memory that
// libwebp cannot have raises std::bad_alloc.
//
// What it holds: libwebp's incremental decoder writes into an output of the
// whole picture's size, which is taken as fresh pages and given back behind
// the rows read, so that a picture whose data comes in step with its rows
// costs a few of them. libwebp itself holds more for some pictures, all of
// it before the first row comes: a lossless picture's 4 bytes per pixel,
// and a lossy picture's alpha plane (1 byte per pixel, 4 more when that
// plane is coded losslessly with other transforms than a palette). The
// rows that a piece of the file decodes at once are all held until read:
// a picture of one colour decodes in one go from a few bytes.
class WebpRowReader : public PictureRowReader {
public:
    // Reads a file held in memory, which must outlive the reader.
    explicit WebpRowReader(std::span<const uint8_t> file);
    // Reads the file at `path` in pieces; a file that cannot be opened
    // raises PictureError.
    static WebpRowReader FromFile(const std::string& path);
    WebpRowReader(WebpRowReader&&) noexcept;
    ~WebpRowReader() override;
    WebpRowReader(const WebpRowReader&) = delete;
    WebpRowReader& operator=(const WebpRowReader&) = delete;

    void ReadHeader() override;
    void Start() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    PixelFormat Format() const override { return PixelFormat::Bits24; }
    std::vector<PaletteEntry> Palette() const override { return {}; }
    int NextRow() const override { return nextRow_; }

    void ReadRows(uint8_t* const* rows, int count) override;
    void Finish() override;

private:
    explicit WebpRowReader(std::unique_ptr<WebpRowSource> source);

    std::unique_ptr<WebpRowSource> source_;
    int width_ = 0;
    int height_ = 0;
    int nextRow_ = 0;
};

}  // namespace orvane
