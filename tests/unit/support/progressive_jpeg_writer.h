#pragma once

// Progressive JPEG files of a flat grey picture written byte by byte, for
// what libjpeg's compressor will not write: scans that cover a large
// picture with a few bytes of end-of-band runs, scans that break the order
// of the progression, scan data cut short.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane::test {

struct FlatScan {
    int ss = 0;
    int se = 0;
    int ah = 0;
    int al = 0;
};

// Entropy-coded bits, most significant first, a 0x00 after each 0xFF.
class StuffedBits {
public:
    void Put(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            byte_ = (byte_ << 1) | ((value >> i) & 1);
            if (++filled_ == 8) Flush();
        }
    }
    // Pads the last byte with ones, as encoders do.
    std::vector<uint8_t> Finish() {
        while (filled_ != 0) Put(1, 1);
        return std::move(bytes_);
    }

private:
    void Flush() {
        bytes_.push_back(uint8_t(byte_));
        if (byte_ == 0xFF) bytes_.push_back(0);
        byte_ = 0;
        filled_ = 0;
    }
    std::vector<uint8_t> bytes_;
    uint32_t byte_ = 0;
    int filled_ = 0;
};

// The file's one AC table gives end-of-band runs of 2^r to 2^(r+1) - 1
// blocks (symbol r << 4, r from 0 to 14) 4-bit codes: r itself.
inline void PutEndOfBandRuns(StuffedBits& bits, uint64_t blocks) {
    while (blocks > 0) {
        const uint32_t run = uint32_t(blocks < 32767 ? blocks : 32767);
        int r = 0;
        while ((run >> (r + 1)) != 0) ++r;
        bits.Put(uint32_t(r), 4);
        if (r > 0) bits.Put(run - (uint32_t(1) << r), r);
        blocks -= run;
    }
}

// The data of one scan over `blocks` flat blocks: a DC difference of 0
// (code 0) or a correction bit of 0 for each block, or end-of-band runs.
inline std::vector<uint8_t> FlatScanData(const FlatScan& scan, uint64_t blocks) {
    StuffedBits bits;
    if (scan.ss == 0) {
        for (uint64_t i = 0; i < blocks; ++i) bits.Put(0, 1);
    } else {
        PutEndOfBandRuns(bits, blocks);
    }
    return bits.Finish();
}

// A grey `width` x `height` picture, flat, coded by `scans`; each scan's
// data is cut to `keptBytes` when shorter.
inline std::vector<uint8_t> FlatGreyProgressive(int width, int height, const std::vector<FlatScan>& scans,
                                                size_t keptBytes = SIZE_MAX) {
    std::vector<uint8_t> file{0xFF, 0xD8};
    auto put = [&](std::initializer_list<uint8_t> bytes) { file.insert(file.end(), bytes); };
    put({0xFF, 0xDB, 0x00, 0x43, 0x00});
    file.insert(file.end(), 64, 1);
    put({0xFF, 0xC0 + 2, 0x00, 0x0B, 0x08, uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8),
         uint8_t(width), 0x01, 0x01, 0x11, 0x00});
    // DC table 0: symbol 0 alone, code 0. AC table 0: the fifteen
    // end-of-band runs, codes of 4 bits.
    put({0xFF, 0xC4, 0x00, 2 + 17 + 1 + 17 + 15, 0x00, 1});
    file.insert(file.end(), 15, 0);
    put({0x00, 0x10, 0, 0, 0, 15});
    file.insert(file.end(), 12, 0);
    for (int r = 0; r < 15; ++r) file.push_back(uint8_t(r << 4));
    const uint64_t blocks = uint64_t((width + 7) / 8) * uint64_t((height + 7) / 8);
    for (const FlatScan& scan : scans) {
        put({0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, uint8_t(scan.ss), uint8_t(scan.se),
             uint8_t(scan.ah << 4 | scan.al)});
        std::vector<uint8_t> data = FlatScanData(scan, blocks);
        if (data.size() > keptBytes) {
            data.resize(keptBytes);
            if (data.back() == 0xFF) data.pop_back();
        }
        file.insert(file.end(), data.begin(), data.end());
    }
    put({0xFF, 0xD9});
    return file;
}

// libjpeg's own script for a grey picture.
inline std::vector<FlatScan> GreyScript() {
    return {{0, 0, 0, 1}, {1, 5, 0, 2}, {6, 63, 0, 2}, {1, 63, 2, 1}, {0, 0, 1, 0}, {1, 63, 1, 0}};
}

// A progression the standard allows, of up to 883 scans: the DC whole,
// then each AC coefficient in a band of its own, sent 13 bits short and
// refined bit by bit; `count` scans of it.
inline std::vector<FlatScan> CoefficientByCoefficient(int count) {
    std::vector<FlatScan> scans{{0, 0, 0, 0}};
    for (int k = 1; k <= 63; ++k)
        for (int al = 13; al >= 0; --al) scans.push_back({k, k, al == 13 ? 0 : al + 1, al});
    scans.resize(size_t(count));
    return scans;
}

// The DC, then all the AC coefficients sent again and again: libjpeg only
// warns about a band sent twice, and decodes every scan.
inline std::vector<FlatScan> SameBandAgain(int count) {
    std::vector<FlatScan> scans{{0, 0, 0, 0}};
    scans.resize(size_t(count), {1, 63, 0, 0});
    return scans;
}

}  // namespace orvane::test
