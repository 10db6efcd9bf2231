#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/file_stream.h"

namespace orvane {

// The lines of a text one at a time, each without its "\n", and nothing
// after the last. `longest` is the most bytes the next line may hold: a
// longer line, or a text that ends inside a line, raises Error (a damaged
// text). A line stays valid until the next is asked for.
using LineSource = std::function<std::optional<std::string_view>(size_t longest)>;

// The longest path Windows takes, 32,767 UTF-16 units, in UTF-8: at most
// three bytes a unit (a surrogate pair, two units, takes four).
inline constexpr size_t kMostPathBytes = 3 * 32767;

// The lines of a text in memory, which must outlive the source.
LineSource LinesOf(std::string_view text);

// The lines of a file read a piece at a time: what one costs is the piece
// and the line asked for, however large the file. A file larger than
// `mostBytes` raises Error without being read, and no more than that is
// read of one that grows meanwhile. Raises Error as FileStream does.
class FileLines {
public:
    FileLines(const std::string& path, uint64_t mostBytes);

    std::optional<std::string_view> Next(size_t longest);
    // A source of these lines, valid while this lives.
    LineSource Source() {
        return [this](size_t longest) { return Next(longest); };
    }

private:
    bool ReadPiece(size_t most);

    FileStream file_;
    std::string path_;
    uint64_t unread_;     // the bytes still allowed
    std::string buffer_;  // read but not given yet, from `start_`
    size_t start_ = 0;
};

}  // namespace orvane
