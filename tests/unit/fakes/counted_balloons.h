#pragma once

#include <string>
#include <vector>

#include "ui/notify_icon.h"

namespace orvane {

// The balloons shown at the tray icon, each one counted by its text.
class CountedBalloons : public NotifyIconPeer {
public:
    void Update(const NotifyIcon&) override {}
    void Animate(const NotifyIcon&, bool) override {}
    void ShowBalloon(const std::string&, const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

}  // namespace orvane
