#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "image/jpeg/jpeg_progressive_layout.h"

namespace orvane {

// Reads the bits of one scan's entropy-coded data, most significant first.
// 0xFF 0x00 (with any further 0xFF bytes between) stands for a data byte of
// 0xFF; the data given ends where its marker begins. Past the end it gives
// zero bits, as libjpeg does, and remembers having done so.
class EntropyBits {
public:
    explicit EntropyBits(std::span<const uint8_t> data) : next_(data.data()), end_(data.data() + data.size()) {}

    // At least 57 bits ready.
    void Fill() {
        if (count_ > 56) return;
        if (end_ - next_ >= 8) {
            // Eight bytes at once when none of them is 0xFF.
            uint64_t word = 0;
            std::memcpy(&word, next_, 8);
            word = FromBigEndian(word);
            const uint64_t inverted = ~word;
            if (((inverted - 0x0101010101010101u) & ~inverted & 0x8080808080808080u) == 0) {
                const int bytes = (64 - count_) >> 3;
                const int spare = 64 - count_ - 8 * bytes;
                buffer_ |= (word >> count_) & ~((uint64_t(1) << spare) - 1);
                next_ += bytes;
                count_ += 8 * bytes;
                return;
            }
        }
        while (count_ <= 56) {
            uint64_t byte = 0;
            if (next_ < end_) {
                byte = *next_++;
                if (byte == 0xFF) {
                    while (next_ < end_ && *next_ == 0xFF) ++next_;
                    if (next_ < end_) ++next_;  // the 0x00 after the fill bytes
                }
            } else {
                padding_ += 8;
            }
            buffer_ |= byte << (56 - count_);
            count_ += 8;
        }
    }

    // The next n bits (1 to 32) without using them; Fill first.
    uint32_t Peek(int n) const { return uint32_t(buffer_ >> (64 - n)); }
    void Skip(int n) {
        buffer_ <<= n;
        count_ -= n;
    }
    uint32_t Get(int n) {
        if (count_ < n) Fill();
        const uint32_t bits = Peek(n);
        Skip(n);
        return bits;
    }

    // Whether a bit past the end of the data has been used.
    bool Overran() const { return count_ < padding_; }

private:
    static uint64_t FromBigEndian(uint64_t word) {
        if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(word);
        return word;
    }

    const uint8_t* next_;
    const uint8_t* end_;
    uint64_t buffer_ = 0;
    int count_ = 0;
    int padding_ = 0;
};

// The symbol of the next code; -1 when the bits are no code of the table.
inline int DecodeSymbol(EntropyBits& bits, const HuffmanTable& table) {
    bits.Fill();
    const uint16_t fast = table.fast[bits.Peek(HuffmanTable::kFastBits)];
    if (fast >> 8) {
        bits.Skip(fast >> 8);
        return fast & 0xFF;
    }
    for (int length = HuffmanTable::kFastBits + 1; length <= 16; ++length) {
        const int32_t code = int32_t(bits.Peek(length));
        if (code <= table.largest[size_t(length)]) {
            bits.Skip(length);
            return table.symbols[size_t(table.offset[size_t(length)] + code)];
        }
    }
    return -1;
}

// The signed value of `size` received bits.
inline int Extend(uint32_t bits, int size) {
    const int value = int(bits);
    return value < (1 << (size - 1)) ? value - (1 << size) + 1 : value;
}

}  // namespace orvane
