// Any bytes given to the JPEG decoder either decode or raise Error, and the
// scan-line reader agrees with the whole-picture decoder: both refuse the
// same files, and give the same rows, once turned upright, for the others.
// The reader decodes with libjpeg alone, and a progressive file's scans are
// also decoded on two threads, which must change nothing.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "fuzz_limits.h"
#include "base/error.h"
#include "image/jpeg/jpeg_codec.h"
#include "image/jpeg/jpeg_progressive_layout.h"
#include "image/jpeg/jpeg_scanline_reader.h"
#include "image/upright_picture.h"

namespace {

using namespace orvane;

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// The picture as the scan-line reader gives it, rows of varying counts at a
// time, then turned upright as DecodeJpeg turns it; nothing when it fails.
bool ReadByRows(std::span<const uint8_t> file, int scanThreads, Bitmap& bitmap) {
    try {
        JpegScanlineReader reader(file);
        reader.SetScanThreads(scanThreads);
        reader.ReadHeader();
        reader.Start();
        bitmap = reader.MakeBitmap();
        std::vector<uint8_t*> rows;
        int count = 1;
        while (reader.NextRow() < reader.Height()) {
            const int first = reader.NextRow();
            const int take = std::min(count, reader.Height() - first);
            rows.clear();
            for (int i = 0; i < take; ++i) rows.push_back(bitmap.Row(first + i));
            reader.ReadRows(rows.data(), take);
            count = count % 5 + 1;
        }
        reader.Finish();
        bitmap = UprightPicture(bitmap, reader.StoredOrientation());
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::WorthDecoding(fuzz::DeclaredJpegPixels(data, size))) return -1;
    const std::span<const uint8_t> file(data, size);
    Bitmap whole;
    bool decoded = true;
    try {
        whole = DecodeJpeg(file);
    } catch (const Error&) {
        decoded = false;
    }
    Bitmap byRows;
    const bool read = ReadByRows(file, 1, byRows);
    Require(read == decoded);
    if (decoded) Require(byRows == whole);
    if (ReadProgressiveLayout(file)) {
        Bitmap onThreads;
        Require(ReadByRows(file, 2, onThreads) == read);
        if (read) Require(onThreads == byRows);
    }
    return 0;
}
