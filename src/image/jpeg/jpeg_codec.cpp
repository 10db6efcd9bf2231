#include "image/jpeg/jpeg_codec.h"

#include "image/jpeg/jpeg_scanline_reader.h"

namespace orvane {

// The whole picture through the scan-line reader, which holds the decoder's
// rules: the size refused before anything is allocated, a truncated file an
// error, colour as blue, green, red and greyscale with a grey palette.
Bitmap DecodeJpeg(std::span<const uint8_t> file) {
    JpegScanlineReader reader(file);
    reader.ReadHeader();
    reader.Start();
    return DecodeUpright(reader);
}

}  // namespace orvane
