// Any bytes given to the PNG decoder either decode into a 24-bit bitmap of
// the declared size or raise Error, and the row reader agrees with the
// whole-picture decoder on files that are not interlaced: both refuse the
// same files, and give the same rows for the others. Every chunk's CRC is
// made right before decoding, so that changed bytes reach the decoder
// rather than stopping at the CRC check.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include <zlib.h>

#include "fuzz_limits.h"
#include "image/png_codec.h"
#include "image/png_scanline_reader.h"
#include "base/error.h"

namespace {

uint32_t BigEndian(const uint8_t* at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

void CorrectCrcs(std::vector<uint8_t>& file) {
    size_t at = 8;
    while (at + 12 <= file.size()) {
        const uint32_t length = BigEndian(&file[at]);
        if (length > file.size() - at - 12) return;
        const uLong crc = crc32(crc32(0, nullptr, 0), &file[at + 4], uInt(length + 4));
        for (int i = 0; i < 4; ++i) file[at + 8 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

enum class RowReading { Refused, Read, Interlaced };

// The picture as the row reader gives it, rows of varying counts at a
// time, in a bitmap laid out as DecodePng's.
RowReading ReadByRows(std::span<const uint8_t> file, orvane::Bitmap& bitmap) {
    using namespace orvane;
    try {
        PngScanlineReader reader(file);
        reader.ReadHeader();
        if (reader.Interlaced()) return RowReading::Interlaced;
        reader.Start();
        bitmap = Bitmap(reader.Width(), reader.Height(), reader.Format());
        std::vector<uint8_t*> rows;
        int count = 1;
        while (reader.NextRow() < reader.Height()) {
            const int take = std::min(count, reader.Height() - reader.NextRow());
            rows.clear();
            for (int i = 0; i < take; ++i) rows.push_back(bitmap.Row(reader.NextRow() + i));
            reader.ReadRows(rows.data(), take);
            count = count % 5 + 1;
        }
        reader.Finish();
        return RowReading::Read;
    } catch (const Error&) {
        return RowReading::Refused;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    if (!fuzz::WorthDecoding(fuzz::DeclaredPngPixels(data, size))) return -1;
    std::vector<uint8_t> file(data, data + size);
    CorrectCrcs(file);
    Bitmap bitmap;
    bool decoded = true;
    try {
        bitmap = DecodePng(file);
    } catch (const Error&) {
        decoded = false;
    }
    Bitmap byRows;
    const RowReading reading = ReadByRows(file, byRows);
    if (reading != RowReading::Interlaced) {
        if ((reading == RowReading::Read) != decoded) __builtin_trap();
        if (decoded && !(byRows == bitmap)) __builtin_trap();
    }
    if (!decoded) return 0;
    const bool asDeclared = uint64_t(bitmap.Width()) * uint64_t(bitmap.Height()) == fuzz::DeclaredPngPixels(data, size);
    if (bitmap.Empty() || bitmap.Format() != PixelFormat::Bits24 || !asDeclared) __builtin_trap();
    ColorRef mixed = 0;
    for (int y = 0; y < bitmap.Height(); y += 1 + bitmap.Height() / 16)
        for (int x = 0; x < bitmap.Width(); x += 1 + bitmap.Width() / 16) mixed ^= bitmap.PixelColor(x, y);
    return int(mixed & 0);
}
