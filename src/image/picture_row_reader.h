#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "image/bitmap.h"
#include "image/exif_orientation.h"

namespace orvane {

// A decoder that gives a picture's rows one after the other, top row first,
// so that the whole picture need not be held. The steps come in order:
// ReadHeader, Start, ReadRows until the last row, Finish. Rows are blue,
// green, red (Bits24), or one byte per pixel with a palette (Bits8). Every
// failure of the file raises Error.
class PictureRowReader {
public:
    virtual ~PictureRowReader() = default;

    // Reads the header and refuses a picture too large for a bitmap before
    // anything is allocated for it.
    virtual void ReadHeader() = 0;
    virtual void Start() = 0;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual PixelFormat Format() const = 0;
    // How the stored rows must be turned to be seen upright; the rows
    // themselves come as stored.
    virtual Orientation StoredOrientation() const { return Orientation::AsStored; }
    // The palette of a Bits8 picture, else none.
    virtual std::vector<PaletteEntry> Palette() const = 0;
    // Bytes of one row: 3 or 1 per pixel, no padding.
    size_t RowBytes() const { return size_t(Width()) * (Format() == PixelFormat::Bits8 ? 1 : 3); }
    virtual int NextRow() const = 0;

    // Decodes the next `count` rows into rows[0] .. rows[count - 1]; there
    // must be that many left.
    virtual void ReadRows(uint8_t* const* rows, int count) = 0;
    // Reads what follows the last row; a file that ends early raises Error.
    virtual void Finish() = 0;

    // The file the picture is read from, as its errors name it; none for a
    // picture held in memory.
    const std::string& PicturePath() const { return picturePath_; }
    void NamePicture(std::string path) { picturePath_ = std::move(path); }

private:
    std::string picturePath_;
};

// The rest of a started reader's picture, every row of it, turned upright,
// then the reader finished.
Bitmap DecodeUpright(PictureRowReader& reader);

}  // namespace orvane
