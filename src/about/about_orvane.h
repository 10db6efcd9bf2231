#pragma once

#include <functional>
#include <string>

#include "about/about_box.h"
#include "system/application.h"
#include "system/dialogs.h"
#include "system/file_system.h"
#include "system/system_folders.h"
#include "system/work_threads.h"

namespace orvane {

// The file of the notices of the libraries the program is built with,
// handed out beside the program.
inline constexpr const char* kThirdPartyNoticesName = "THIRD-PARTY-NOTICES.txt";

// Its path beside the program at `executablePath`.
std::string ThirdPartyNoticesPath(const std::string& executablePath);

// "major.minor.release.build".
std::string VersionNumber(const FileVersion& version);

// The box's texts in the user's language. `noticesMissing` is said with the
// notices' path in place of %1.
struct AboutTexts {
    std::string title;
    std::string programName;
    std::string version;  // the whole line, the number in it
    std::string websiteCaption;
    std::string licence;
    std::string noticesCaption;
    std::string noticesMissing;
};

struct AboutServices {
    AboutBox& box;
    FileSystem& files;
    ApplicationShell& application;
    Dialogs& dialogs;
    WorkThreads& threads;
};

// The About box, one at a time: a second request while it is open leaves
// it as it is. Its notices button opens the notices file in the user's
// viewer, or says that the file is missing; the file is looked for aside,
// as it may lie on a share.
class AboutOrvane {
public:
    explicit AboutOrvane(AboutServices services) : services_(services) {}

    void Show(const AboutTexts& texts, const std::string& noticesPath, std::function<void()> openWebsite);
    bool Open() const { return open_; }

private:
    void OpenNotices(const std::string& path, const std::string& missingMessage);

    AboutServices services_;
    bool open_ = false;
};

}  // namespace orvane
