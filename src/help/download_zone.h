#pragma once

#include <optional>
#include <string>

namespace orvane {

// The URL security zone of the local machine, as Windows numbers them (the
// intranet is 1, trusted sites 2, the internet 3, restricted sites 4).
inline constexpr int kLocalMachineZone = 0;

// The zone that Windows recorded for a file downloaded from the internet,
// or extracted by Explorer from a zip that was (the "Mark of the Web": a
// "Zone.Identifier" stream beside the file's data, "ZoneId=3" in its
// "[ZoneTransfer]" section); nothing for a file without a mark, or one that
// cannot be read.
std::optional<int> DownloadZone(const std::string& path);

// The zone that the text of such a stream names.
std::optional<int> ZoneOfMark(const std::string& text);

}  // namespace orvane
