#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/text_lines.h"

namespace orvane {

// The pictures the user asked never to be shown again, by full path: out of
// the random changes and of the menu. The path is the key: a picture
// renamed or moved is another picture, and its old path is dropped once a
// scan has listed its folder without it.
class NeverShown {
public:
    bool Contains(const std::string& path) const { return paths_.count(path) != 0; }
    bool Empty() const { return paths_.empty(); }
    size_t Size() const { return paths_.size(); }
    // True when the list changed.
    bool Add(const std::string& path);
    bool Remove(const std::string& path);

    // `collection` without the pictures of the list, in its order.
    std::vector<std::string> Without(const std::vector<std::string>& collection) const;

    // After a scan that listed each of `listedFolders` whole and found
    // `found`: the paths of those folders that it did not find are dropped.
    // A folder it could not read is not listed, and its paths stay. True
    // when the list changed.
    bool DropMissing(const std::vector<std::string>& listedFolders, const std::vector<std::string>& found);

    // One path a line, sorted so that the file reads the same for the same
    // list.
    std::string Encode() const;
    // The list of a text: each line that is a full path is kept, any other
    // dropped, and counted; a text cut inside a line or a line too long
    // ends the reading there, counted as one more line dropped.
    static NeverShown Read(const LineSource& lines);
    size_t LinesDropped() const { return linesDropped_; }
    // The most a list file may hold.
    static uint64_t MostTextBytes() { return uint64_t(64) << 20; }

private:
    std::unordered_set<std::string> paths_;
    size_t linesDropped_ = 0;
};

// "C:\..." or "\\server\share\..." (or "/..." as the systems the program
// is tested on write them), with none of the characters a Windows path
// may not hold.
bool IsFullPath(const std::string& text);

}  // namespace orvane
