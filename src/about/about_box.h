#pragma once

#include <functional>
#include <string>

namespace orvane {

// What the About box shows: the program's name and version, the web site's
// link, the licence line, then the button of the third-party notices and
// OK. The two actions run while the box stays open.
struct AboutBoxContent {
    std::string title;
    std::string programName;
    std::string version;
    std::string websiteCaption;
    std::string licence;
    std::string noticesCaption;
    std::string okCaption;
    std::function<void()> openWebsite;
    std::function<void()> openNotices;
};

// The modal About box: returns once it is closed (OK, Esc or its close
// button).
class AboutBox {
public:
    virtual ~AboutBox() = default;
    virtual void ShowAbout(const AboutBoxContent& content) = 0;
};

}  // namespace orvane
