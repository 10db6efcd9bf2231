#pragma once

#include <functional>
#include <vector>

#include "about/about_box.h"

namespace orvane {

// The About box: records what it showed; `whileOpen` runs while it is
// open, as the user's clicks would, with what it shows.
class FakeAboutBox : public AboutBox {
public:
    void ShowAbout(const AboutBoxContent& content) override {
        shown.push_back(content);
        if (whileOpen) whileOpen(content);
    }

    std::vector<AboutBoxContent> shown;
    std::function<void(const AboutBoxContent&)> whileOpen;
};

}  // namespace orvane
