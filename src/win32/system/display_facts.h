#pragma once

#include "system/display_facts.h"

namespace orvane {

class DisplayFactsWin32 : public DisplayFacts {
public:
    int ScreenWidth() override;
    int ScreenHeight() override;
    int DisplayBits() override;
    std::pair<int, int> TrayMenuCellSize() override;
    bool FullScreenWorkRunning() override;
    bool RemoteSession() override;
};

}  // namespace orvane
