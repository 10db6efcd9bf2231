#include "app/tray_menu_layout.h"

#include <algorithm>

namespace orvane {

bool TrayMenuLayout::StartsColumn(int index) const {
    // A column counter goes up by one per item and starts a new column when
    // it would pass the row count.
    const int position = index - first;
    if (rows <= 0) return position >= 0;
    return position > 0 && position % rows == 0;
}

TrayMenuLayout LayOutTrayMenu(int screenWidth, int screenHeight, int cellWidth, int cellHeight, int pictureCount,
                              int current, int fixedItems) {
    TrayMenuLayout layout;
    layout.columns = screenWidth / std::max(cellWidth, 1);
    layout.rows = screenHeight / std::max(cellHeight, 1);
    const int g = layout.columns * layout.rows - fixedItems;
    layout.capacity = g;
    const int last = pictureCount - 1;
    const double halfG = g / 2.0;
    if (last < g) {
        layout.first = 0;
        layout.last = last;
    } else if (current < 0 || current - halfG < 0) {
        layout.first = 0;
        layout.last = g;
    } else if (last >= current + halfG) {
        const int half = g / 2;  // truncated toward zero
        layout.first = current - half;
        layout.last = current + half;
    } else {
        layout.first = last - g;
        layout.last = last;
    }
    return layout;
}

}  // namespace orvane
