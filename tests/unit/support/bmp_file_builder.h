#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "image/bitmap.h"

namespace orvane::test {

// Assembles a BMP file field by field, so that a test names only the fields
// it cares about. The defaults describe a valid 1 x 1 24-bit file once
// `pixels` holds its row.
struct BmpFileBuilder {
    BmpFileBuilder& InfoSize(uint32_t size) { infoSize = size; return *this; }
    BmpFileBuilder& Size(int32_t w, int32_t h) { width = w; height = h; return *this; }
    BmpFileBuilder& BitCount(uint16_t bits) { bitCount = bits; return *this; }
    BmpFileBuilder& Compression(uint32_t value) { compression = value; return *this; }
    BmpFileBuilder& ColorsUsed(uint32_t count) { colorsUsed = count; return *this; }
    BmpFileBuilder& Masks(std::vector<uint32_t> values) { masks = std::move(values); return *this; }
    BmpFileBuilder& Palette(std::vector<PaletteEntry> entries) { palette = std::move(entries); return *this; }
    BmpFileBuilder& Pixels(std::vector<uint8_t> bytes) { pixels = std::move(bytes); return *this; }
    BmpFileBuilder& PixelOffset(uint32_t offset) { pixelOffset = offset; return *this; }

    uint32_t infoSize = 40;  // 12 writes a core header: 16-bit sizes, 3-byte palette entries
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    // Written after a 40-byte header, inside a larger one.
    std::vector<uint32_t> masks;
    std::vector<PaletteEntry> palette;
    // Everything from the pixel data offset to the end of the file.
    std::vector<uint8_t> pixels;
    // Defaults to the first byte after the masks and palette.
    std::optional<uint32_t> pixelOffset;

    std::vector<uint8_t> Build() const {
        std::vector<uint8_t> info = InfoHeader();
        if (infoSize == 40)
            for (uint32_t mask : masks) Put(info, mask, 4);
        for (const PaletteEntry& entry : palette) {
            info.insert(info.end(), {entry.blue, entry.green, entry.red});
            if (infoSize != 12) info.push_back(entry.reserved);
        }
        const uint32_t offset = pixelOffset.value_or(uint32_t(14 + info.size()));
        std::vector<uint8_t> file{'B', 'M'};
        Put(file, uint32_t(14 + info.size() + pixels.size()), 4);
        Put(file, 0, 4);
        Put(file, offset, 4);
        file.insert(file.end(), info.begin(), info.end());
        file.insert(file.end(), pixels.begin(), pixels.end());
        return file;
    }

    static void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
    }

private:
    std::vector<uint8_t> InfoHeader() const {
        std::vector<uint8_t> info;
        Put(info, infoSize, 4);
        if (infoSize == 12) {
            Put(info, uint32_t(width), 2);
            Put(info, uint32_t(height), 2);
            Put(info, 1, 2);
            Put(info, bitCount, 2);
            return info;
        }
        Put(info, uint32_t(width), 4);
        Put(info, uint32_t(height), 4);
        Put(info, 1, 2);
        Put(info, bitCount, 2);
        Put(info, compression, 4);
        Put(info, 0, 4);  // image size
        Put(info, 0, 4);  // pixels per metre, x
        Put(info, 0, 4);  // pixels per metre, y
        Put(info, colorsUsed, 4);
        Put(info, 0, 4);  // colours important
        if (infoSize > 40) {
            for (size_t i = 0; i < masks.size() && info.size() + 4 <= infoSize; ++i) Put(info, masks[i], 4);
            info.resize(infoSize, 0);
        }
        return info;
    }
};

// Rows as a BMP stores them: each padded with zeros to a multiple of 4 bytes.
inline std::vector<uint8_t> PaddedRows(std::initializer_list<std::vector<uint8_t>> rows) {
    std::vector<uint8_t> bytes;
    for (const std::vector<uint8_t>& row : rows) {
        bytes.insert(bytes.end(), row.begin(), row.end());
        bytes.resize(bytes.size() + (4 - row.size() % 4) % 4, 0);
    }
    return bytes;
}

}  // namespace orvane::test
