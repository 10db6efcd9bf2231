#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvane {

// Memory that reads as zero without having been written: a large block is
// taken from the system as fresh pages, which cost nothing until they are
// first touched. A bitmap made for a picture whose header claims more than
// its file holds thus costs only the rows actually decoded into it.
// Throws std::bad_alloc when the memory cannot be had; FreeZeroedMemory
// takes the same size back.
void* AllocateZeroedMemory(size_t bytes);
void FreeZeroedMemory(void* memory, size_t bytes);
// Gives the system back the whole pages within [offset, offset + length)
// of a block of `bytes` from AllocateZeroedMemory, whose contents there are
// of no more use (read again, they hold zeros or anything); a small block
// keeps its pages.
void ReleaseZeroedPages(void* memory, size_t bytes, size_t offset, size_t length);

// A block of bytes from AllocateZeroedMemory, every byte zero until written.
class ZeroedBytes {
public:
    ZeroedBytes() = default;
    explicit ZeroedBytes(size_t size);
    ZeroedBytes(const ZeroedBytes& other);
    ZeroedBytes(ZeroedBytes&& other) noexcept;
    ZeroedBytes& operator=(const ZeroedBytes& other);
    ZeroedBytes& operator=(ZeroedBytes&& other) noexcept;
    ~ZeroedBytes();

    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    operator std::span<const uint8_t>() const { return {data_, size_}; }

    bool operator==(const ZeroedBytes& other) const;

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace orvane
