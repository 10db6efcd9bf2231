#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvane {

// Largest file read whole into memory.
inline constexpr uint64_t kMaxReadFileBytes = uint64_t(1) << 31;

// The whole content of a regular file; the path is UTF-8. Raises Error.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

// Writes the bytes to a temporary file beside `path`, then puts it in
// place of `path` in one step: a failed write leaves the old file intact.
void ReplaceFileContent(const std::string& path, std::span<const uint8_t> bytes);

// The file-name part of a path: the text after the last backslash, slash
// or colon.
std::string FileNamePart(const std::string& path);

}  // namespace orvane
