#include "compose/icon_colors.h"

namespace orvane {

ColorRef IconTextColorFor(ColorRef background) {
    const unsigned blue = background / 65536;
    const unsigned green = (background & 0xFF00) / 256;
    const unsigned red = background & 0xFF;
    const unsigned mean = (red + green + blue) / 3;
    return mean < 120 ? kWhite : kBlack;
}

}  // namespace orvane
