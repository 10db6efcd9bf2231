#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "image/bitmap.h"
#include "image/picture_row_reader.h"

namespace orvane {

class PngReader;

// Decodes a PNG file a few rows at a time, so that the whole picture never
// has to be held. The rows are those DecodePng gives: blue, green, red
// (Bits24), transparency shown over black. An interlaced file is refused by
// Start, since its rows are complete only after the last of seven passes:
// DecodePng reads it whole. Every failure of the file's content, a
// truncated file included, raises Error with DecodePng's message.
class PngScanlineReader : public PictureRowReader {
public:
    // Reads a file held in memory, which must outlive the reader.
    explicit PngScanlineReader(std::span<const uint8_t> file);
    // Reads a file it holds itself.
    explicit PngScanlineReader(std::vector<uint8_t> file);
    PngScanlineReader(PngScanlineReader&&) noexcept;
    ~PngScanlineReader() override;
    PngScanlineReader(const PngScanlineReader&) = delete;
    PngScanlineReader& operator=(const PngScanlineReader&) = delete;

    void ReadHeader() override;
    bool Interlaced() const;
    // Prepares the rows; refuses an interlaced file.
    void Start() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    PixelFormat Format() const override { return PixelFormat::Bits24; }
    std::vector<PaletteEntry> Palette() const override { return {}; }
    int NextRow() const override { return nextRow_; }

    void ReadRows(uint8_t* const* rows, int count) override;
    void Finish() override;

private:
    std::vector<uint8_t> ownFile_;
    std::unique_ptr<PngReader> reader_;
    int width_ = 0;
    int height_ = 0;
    int nextRow_ = 0;
    int channels_ = 3;
    std::vector<uint8_t> alphaRow_;  // a row with its alpha, before it is shown over black
};

}  // namespace orvane
