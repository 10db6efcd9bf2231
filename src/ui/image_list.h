#pragma once

#include <vector>

namespace orvane {

// Icons of the program's resources, by resource number.
struct ImageList {
    std::vector<int> iconIds;
};

}  // namespace orvane
