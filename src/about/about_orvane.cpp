#include "about/about_orvane.h"

#include <utility>

#include "base/paths.h"
#include "base/scope_exit.h"

namespace orvane {
namespace {

std::string WithPath(std::string text, const std::string& path) {
    const size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, path);
    return text;
}

}  // namespace

std::string ThirdPartyNoticesPath(const std::string& executablePath) {
    return FolderWithSeparatorOf(executablePath) + kThirdPartyNoticesName;
}

std::string VersionNumber(const FileVersion& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.release) + "." + std::to_string(version.build);
}

void AboutOrvane::Show(const AboutTexts& texts, const std::string& noticesPath, std::function<void()> openWebsite) {
    if (open_) return;
    open_ = true;
    const ScopeExit closed([this] { open_ = false; });
    const AboutBoxContent content{
        .title = texts.title,
        .programName = texts.programName,
        .version = texts.version,
        .websiteCaption = texts.websiteCaption,
        .licence = texts.licence,
        .noticesCaption = texts.noticesCaption,
        .okCaption = "OK",
        .openWebsite = std::move(openWebsite),
        .openNotices = [this, noticesPath, missing = WithPath(texts.noticesMissing, noticesPath)] {
            OpenNotices(noticesPath, missing);
        }};
    services_.box.ShowAbout(content);
}

void AboutOrvane::OpenNotices(const std::string& path, const std::string& missingMessage) {
    FileSystem& files = services_.files;
    ApplicationShell& application = services_.application;
    Dialogs& dialogs = services_.dialogs;
    services_.threads.RunAside([&files, &application, &dialogs, path, missingMessage](
                                   const WorkThreads::PostToWindowFn& post) {
        const bool present = files.FileExists(path);
        post([&application, &dialogs, path, missingMessage, present] {
            if (present) application.OpenDocument(path);
            else dialogs.ShowMessage(missingMessage);
        });
    });
}

}  // namespace orvane
