#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/error.h"

namespace orvane {

// Largest file read whole into memory.
inline constexpr uint64_t kMaxReadFileBytes = uint64_t(1) << 31;

// The whole content of a regular file; the path is UTF-8. Raises Error.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

// Writes the bytes to a temporary file beside `path`, then puts it in
// place of `path` in one step: a failed write leaves the old file intact.
void ReplaceFileContent(const std::string& path, std::span<const uint8_t> bytes);

// Takes the pieces of a file's content, in order.
using ByteWriter = std::function<void(const uint8_t* data, size_t size)>;

// The same for content that `produce` writes a piece at a time, so that it
// never has to be held whole. An exception from `produce` leaves the old
// file intact and is raised again.
void ReplaceFileWith(const std::string& path, const std::function<void(const ByteWriter&)>& produce);

// Writes a piece of a file's content at its offset from the start.
using PositionedWriter = std::function<void(uint64_t offset, const uint8_t* data, size_t size)>;

// The same for content written in pieces at their places, in any order;
// what is never written reads as zeros.
// A `stop` raised while the pieces are written ends the work at the next
// piece with WorkStopped, `path` as it was and no temporary file left.
void ReplaceFileWithPieces(const std::string& path, const std::function<void(const PositionedWriter&)>& produce,
                           const std::atomic<bool>* stop = nullptr);

// The work was stopped before it ended (the program quits): nothing to tell.
class WorkStopped : public Error {
public:
    WorkStopped() : Error("the work was stopped") {}
};

// Deletes what ReplaceFileWithPieces leaves of `path` when the process
// ends while writing it: the files beside it named as `path` followed by
// ".tmp" and decimal digits. Failures are ignored.
void RemoveLeftoverTemporaryFiles(const std::string& path);

// The same in one listing of the folder of `path`, for every file name
// there that `isTarget` takes.
void RemoveLeftoverTemporaryFilesBeside(const std::string& path,
                                        const std::function<bool(const std::string& name)>& isTarget);

}  // namespace orvane
