#include "base/text_lines.h"

#include <algorithm>
#include <memory>

#include "base/error.h"

namespace orvane {
namespace {

constexpr size_t kPieceBytes = size_t(64) << 10;

Error DamagedText(const std::string& where, const std::string& what) {
    return Error("Cannot read " + where + ": " + what);
}

}  // namespace

LineSource LinesOf(std::string_view text) {
    auto start = std::make_shared<size_t>(0);
    return [text, start](size_t longest) -> std::optional<std::string_view> {
        if (*start == text.size()) return std::nullopt;
        const size_t end = text.find('\n', *start);
        if (end == std::string_view::npos) throw DamagedText("the text", "it is cut short");
        if (end - *start > longest) throw DamagedText("the text", "a line is too long");
        const std::string_view line = text.substr(*start, end - *start);
        *start = end + 1;
        return line;
    };
}

FileLines::FileLines(const std::string& path, uint64_t mostBytes)
    : file_(FileStream::OpenForReading(path)), path_(path), unread_(mostBytes) {
    if (file_.Size() > mostBytes) throw DamagedText(path, "the file is too large");
}

// Pieces no longer than the line can still be: the first line of a file
// that is not ours costs only its own length.
std::optional<std::string_view> FileLines::Next(size_t longest) {
    size_t searched = start_;
    for (;;) {
        const size_t end = buffer_.find('\n', searched);
        const size_t length = (end == std::string::npos ? buffer_.size() : end) - start_;
        if (length > longest) throw DamagedText(path_, "a line is too long");
        if (end != std::string::npos) {
            const std::string_view line(buffer_.data() + start_, length);
            start_ = end + 1;
            return line;
        }
        buffer_.erase(0, start_);
        start_ = 0;
        searched = buffer_.size();
        if (!ReadPiece(std::min(kPieceBytes - 1, longest - buffer_.size()) + 1)) break;
    }
    if (buffer_.empty()) return std::nullopt;
    throw DamagedText(path_, "it is cut short");
}

// False at the end of the file or of the bytes allowed.
bool FileLines::ReadPiece(size_t most) {
    const size_t wanted = size_t(std::min<uint64_t>(most, unread_));
    if (wanted == 0) return false;
    const size_t held = buffer_.size();
    buffer_.resize(held + wanted);
    const size_t read = file_.Read(reinterpret_cast<uint8_t*>(buffer_.data() + held), wanted);
    buffer_.resize(held + read);
    unread_ -= read;
    return read != 0;
}

}  // namespace orvane
