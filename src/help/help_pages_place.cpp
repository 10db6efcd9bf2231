#include "help/help_pages_place.h"

#include "help/download_zone.h"

namespace orvane {

HelpPagesPlace WhereHelpPagesShow(std::optional<int> zone, bool onNetworkPath) {
    if (onNetworkPath || (zone && *zone != kLocalMachineZone)) return HelpPagesPlace::Browser;
    return HelpPagesPlace::Viewer;
}

}  // namespace orvane
