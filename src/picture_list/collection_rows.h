#pragma once

#include <vector>

#include "collection/scan_entry.h"
#include "picture_list/picture_row.h"

namespace orvane {

// The list's rows of a collection's entries, in their order: row i is
// entry i. The marks are the program's to give.
std::vector<PictureRow> RowsOfCollection(const std::vector<ScanEntry>& entries);

}  // namespace orvane
