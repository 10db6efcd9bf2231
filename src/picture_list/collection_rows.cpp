#include "picture_list/collection_rows.h"

namespace orvane {

std::vector<PictureRow> RowsOfCollection(const std::vector<ScanEntry>& entries) {
    std::vector<PictureRow> rows;
    rows.reserve(entries.size());
    for (const ScanEntry& entry : entries) {
        PictureRow row;
        row.name = entry.name;
        const size_t separator = entry.path.find_last_of('\\');
        row.folder = separator == std::string::npos ? std::string() : entry.path.substr(0, separator);
        row.path = entry.path;
        row.bytes = entry.size;
        row.writeTime = entry.writeTime;
        row.marks.onlineOnly = entry.onlineOnly;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace orvane
