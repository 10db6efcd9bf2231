#pragma once

namespace orvane {

// Which pictures the tray menu lists: indexes first to last (none when
// first > last), in columns of `rows` items.
struct TrayMenuLayout {
    int columns = 0;
    int rows = 0;
    int capacity = 0;  // pictures that fit beside the fixed items
    int first = 0;
    int last = -1;
    // Whether the picture item at `index` (first..last) starts a new column.
    bool StartsColumn(int index) const;
};

// The menu fills the screen in cells of the measured item size, the fixed
// items taking `fixedItems` of them; a long list is shown around the
// current picture (current < 0: none).
TrayMenuLayout LayOutTrayMenu(int screenWidth, int screenHeight, int cellWidth, int cellHeight, int pictureCount,
                              int current, int fixedItems);

}  // namespace orvane
