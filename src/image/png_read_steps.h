#pragma once

// The steps of reading a PNG file with libpng, shared by DecodePng and
// PngScanlineReader. libpng reports a fatal error by calling our error
// function, which keeps the message and longjmps back to the setjmp of the
// current step. The steps hold no C++ objects, so the jump skips no
// destructor; each returns false when libpng failed, and Fail then raises
// Error with libpng's message.

#include <cstddef>
#include <cstdint>
#include <span>

#include <png.h>

namespace orvane {

class PngReader {
public:
    // Reads a file held in memory, which must outlive the reader.
    explicit PngReader(std::span<const uint8_t> file);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    [[noreturn]] void Fail() const;

    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const uint8_t> file;
    size_t offset = 0;
    char message[200] = {};
};

// Reads the chunks up to the first image data. Only IHDR, PLTE and tRNS
// are taken: every other chunk, gamma and colour profiles included, is
// skipped unread.
bool ReadPngInfo(PngReader& reader);

// Refuses, before anything is allocated for it, a picture without pixels
// or of more than kMaxBitmapPixels.
void CheckPngSize(const PngReader& reader);

// Asks for 8-bit blue, green, red rows, with alpha when the picture has any
// transparency; sets the number of passes over the rows (7 for an
// interlaced picture, else 1).
bool SetUpPngTransforms(PngReader& reader, int* passes);

// The channels of the rows libpng now gives: 3 (blue, green, red) or 4
// (and alpha). Any other layout raises Error.
int DecodedPngChannels(const PngReader& reader);

bool ReadPngRow(PngReader& reader, png_bytep row);

// Reads the chunks after the image data, up to IEND.
bool ReadPngEnd(PngReader& reader);

}  // namespace orvane
