#include "base/file_stream.h"

#include <utility>

namespace orvane {

// The parts common to every system; opening, reading, writing and closing
// are each system's own.

FileStream::FileStream(FileStream&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), path_(std::move(other.path_)) {}

FileStream& FileStream::operator=(FileStream&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

FileStream::~FileStream() { Release(); }

}  // namespace orvane
