#include "platform/codecs/jpeg_codec.h"

#include <vector>

#include "platform/codecs/upright_picture.h"

namespace orvane {
namespace {

Bitmap UprightBitmapFor(const JpegScanlineReader& reader) {
    const bool swaps = SwapsSides(reader.StoredOrientation());
    Bitmap bitmap(swaps ? reader.Height() : reader.Width(), swaps ? reader.Width() : reader.Height(), reader.Format());
    if (reader.Format() == PixelFormat::Bits8) bitmap.SetPalette(reader.Palette());
    return bitmap;
}

}  // namespace

// The whole picture through the scan-line reader, which holds the decoder's
// rules: the size refused before anything is allocated, a truncated file an
// error, colour as blue, green, red and greyscale with a grey palette.
Bitmap DecodeJpeg(std::span<const uint8_t> file) {
    JpegScanlineReader reader(file);
    reader.ReadHeader();
    reader.Start();
    return DecodeUpright(reader);
}

Bitmap DecodeUpright(JpegScanlineReader& reader) {
    Bitmap upright = UprightBitmapFor(reader);
    if (reader.StoredOrientation() == Orientation::AsStored) {
        std::vector<uint8_t*> rows(size_t(upright.Height()));
        for (int y = 0; y < upright.Height(); ++y) rows[size_t(y)] = upright.Row(y);
        reader.ReadRows(rows.data(), upright.Height());
    } else {
        UprightRows place(upright, reader.StoredOrientation());
        std::vector<uint8_t> row(reader.RowBytes());
        uint8_t* rowPointer = row.data();
        for (int y = 0; y < reader.Height(); ++y) {
            reader.ReadRows(&rowPointer, 1);
            place.Place(y, row.data());
        }
    }
    reader.Finish();
    return upright;
}

}  // namespace orvane
