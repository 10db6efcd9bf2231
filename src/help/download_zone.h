#pragma once

#include <optional>
#include <string>

namespace orvane {

// URL security zones, as Windows numbers them.
inline constexpr int kInternetZone = 3;

// The zone that Windows recorded for a file downloaded from the internet,
// or extracted by Explorer from a zip that was (the "Mark of the Web": a
// "Zone.Identifier" stream beside the file's data, "ZoneId=3" in its
// "[ZoneTransfer]" section); nothing for a file without a mark, or one that
// cannot be read.
std::optional<int> DownloadZone(const std::string& path);

// The zone that the text of such a stream names.
std::optional<int> ZoneOfMark(const std::string& text);

}  // namespace orvane
