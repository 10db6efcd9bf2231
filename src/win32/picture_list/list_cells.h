#pragma once

#include <string>

#include "picture_list/picture_list_window.h"

namespace orvane {

// The list view's columns, left to right.
enum class ListColumn { Name, Folder, Pixels, Bytes, Date, Marks, Count };

// What a cell of the row shows: the date in the user's short date and
// time, the pixels once known, the marks named.
std::wstring CellText(const PictureRow& row, ListColumn column, const PictureListTexts& texts);

}  // namespace orvane
