#pragma once

// Builds Exif APP1 segments for tests, and puts one into a JPEG file.

#include <cstdint>
#include <vector>

namespace orvane::test {

struct ExifEntry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    uint32_t value = 0;  // a SHORT value sits in the field's first two bytes
};

// "Exif\0\0", then a TIFF header in the given byte order pointing at one
// directory of `entries`.
inline std::vector<uint8_t> ExifSegment(bool bigEndian, const std::vector<ExifEntry>& entries) {
    std::vector<uint8_t> bytes = {'E', 'x', 'i', 'f', 0, 0};
    auto put16 = [&](uint32_t v) {
        if (bigEndian)
            bytes.insert(bytes.end(), {uint8_t(v >> 8), uint8_t(v)});
        else
            bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)});
    };
    auto put32 = [&](uint32_t v) {
        if (bigEndian) {
            put16(v >> 16);
            put16(v & 0xFFFF);
        } else {
            put16(v & 0xFFFF);
            put16(v >> 16);
        }
    };
    bytes.insert(bytes.end(), {uint8_t(bigEndian ? 'M' : 'I'), uint8_t(bigEndian ? 'M' : 'I')});
    put16(42);
    put32(8);
    put16(uint32_t(entries.size()));
    for (const ExifEntry& entry : entries) {
        put16(entry.tag);
        put16(entry.type);
        put32(entry.count);
        if (entry.type == 3 && entry.count == 1) {
            put16(entry.value);
            put16(0);
        } else {
            put32(entry.value);
        }
    }
    put32(0);  // no next directory
    return bytes;
}

inline std::vector<uint8_t> OrientationSegment(int orientation, bool bigEndian = false) {
    return ExifSegment(bigEndian, {{0x010F, 2, 4, 0}, {0x0112, 3, 1, uint32_t(orientation)}});
}

// The JPEG file with an APP1 segment of `content` right after its start.
inline std::vector<uint8_t> WithApp1(const std::vector<uint8_t>& jpeg, const std::vector<uint8_t>& content) {
    const size_t length = content.size() + 2;
    std::vector<uint8_t> file(jpeg.begin(), jpeg.begin() + 2);
    file.insert(file.end(), {0xFF, 0xE1, uint8_t(length >> 8), uint8_t(length)});
    file.insert(file.end(), content.begin(), content.end());
    file.insert(file.end(), jpeg.begin() + 2, jpeg.end());
    return file;
}

}  // namespace orvane::test
