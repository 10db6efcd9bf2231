#include <cstring>
#include <utility>

#include "base/zeroed_memory.h"

namespace orvane {

ZeroedBytes::ZeroedBytes(size_t size)
    : data_(size == 0 ? nullptr : static_cast<uint8_t*>(AllocateZeroedMemory(size))), size_(size) {}

ZeroedBytes::ZeroedBytes(const ZeroedBytes& other) : ZeroedBytes(other.size_) {
    if (size_ != 0) std::memcpy(data_, other.data_, size_);
}

ZeroedBytes::ZeroedBytes(ZeroedBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

ZeroedBytes& ZeroedBytes::operator=(const ZeroedBytes& other) {
    if (this != &other) *this = ZeroedBytes(other);
    return *this;
}

ZeroedBytes& ZeroedBytes::operator=(ZeroedBytes&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
}

ZeroedBytes::~ZeroedBytes() {
    if (data_) FreeZeroedMemory(data_, size_);
}

bool ZeroedBytes::operator==(const ZeroedBytes& other) const {
    return size_ == other.size_ && (size_ == 0 || std::memcmp(data_, other.data_, size_) == 0);
}

}  // namespace orvane
