// The window and the tray: hiding and restoring, closing, Quit, help, the
// plain option handlers and shutdown.

#include "app/form_main.h"
#include "app/stored/stored_names.h"
#include "app/texts/text_table.h"
#include "ui/access_keys.h"
#include "base/error.h"

namespace orvane {

void TFormMain::FormMinimize() {
    platform.application.HideWindow();
    HideToTray();
}

void TFormMain::FormRestore() {
    RestoreFromTray();
}

// Taken when the window leaves the screen, written when it changed: a
// window hidden again where it was costs no write.
void TFormMain::RememberWindowPlace() {
    if (!windowShown_) return;
    windowShown_ = false;
    const std::optional<Bounds> window = platform.application.WindowBounds();
    if (!window) return;
    std::vector<WindowPlace> places =
        orvane::RememberWindowPlace(windowPlaces_, *window, platform.monitors.Monitors());
    if (places == windowPlaces_) return;
    windowPlaces_ = std::move(places);
    settings.Write(stored::kWindowPlaces, EncodeWindowPlaces(windowPlaces_));
}

// On the monitor it was last left on that is still there; centred, as
// the window starts, when none is.
void TFormMain::RestoreWindowPlace() {
    const std::optional<Bounds> window = platform.application.WindowBounds();
    if (!window) return;
    if (const std::optional<Bounds> place =
            PlaceToRestore(windowPlaces_, window->width, window->height, platform.monitors.Monitors()))
        platform.application.MoveWindowTo(place->left, place->top);
}

void TFormMain::HideToTray() {
    RememberWindowPlace();
    platform.application.PlaySoundAlias("Minimize");
    platform.application.HideWindow();
}

void TFormMain::RestoreFromTray() {
    platform.application.PlaySoundAlias("RestoreUp");
    platform.application.ShowWindowNormal();
    windowShown_ = true;
    PaintBoxMonitor.Repaint();
}

bool TFormMain::FormClose() {
    HideToTray();
    return false;
}

void TFormMain::ButtonMinimizeClick() { HideToTray(); }

void TFormMain::ButtonQuitClick() {
    StopChange();
    platform.application.Terminate();
}

void TFormMain::ButtonHelpClick() { platform.application.ShowHelpContents(helpFile); }

void TFormMain::PopupMenuTrayHelp() { ButtonHelpClick(); }

void TFormMain::ContextHelp(const Control& control) {
    for (const Control* at = &control; at; at = at->Parent())
        if (at->HelpContext() != 0) {
            platform.application.ShowHelpPopup(helpFile, at->HelpContext(), control);
            return;
        }
}

// Both link texts, the author's name included, ask before opening the
// product's web site.
void TFormMain::StaticTextWebsiteClick() {
    if (platform.dialogs.Confirm(texts.Text(TextId::VisitWebsiteQuestion))) platform.application.OpenWithShell(kWebsiteAddress);
}

// The box's link asks the window's link's question.
void TFormMain::ShowAboutBox() {
    const AboutTexts aboutTexts{.title = WithoutAccessKey(texts.Text(TextId::AboutOrvaneMenu)),
                                .programName = "Orvane",
                                .version = Substituted(texts.Text(TextId::VersionLine), VersionNumber(programVersion_)),
                                .websiteCaption = texts.Text(TextId::Website),
                                .licence = texts.Text(TextId::LicenceLine),
                                .noticesCaption = texts.Text(TextId::ThirdPartyNotices),
                                .noticesMissing = texts.Text(TextId::ThirdPartyNoticesMissing)};
    about_.Show(aboutTexts, ThirdPartyNoticesPath(platform.folders.ExecutablePath()),
                [this] { StaticTextWebsiteClick(); });
}

void TFormMain::CheckBoxAutoClick() { StoreOption(stored::kAutomaticDisplayMode); }

void TFormMain::CheckBoxShrinkToScreenClick() {
    StoreOption(stored::kShrinkToScreen);
    ComposeShownPictureAgain();
}

void TFormMain::CheckBoxEnlargeToScreenClick() {
    StoreOption(stored::kEnlargeToScreen);
    ComposeShownPictureAgain();
}

void TFormMain::CheckBoxHQStretchClick() {
    StoreOption(stored::kHighQualityStretch);
    ComposeShownPictureAgain();
}

void TFormMain::CheckBoxNoBordersClick() {
    StoreOption(stored::kNoBorders);
    ComposeShownPictureAgain();
}

void TFormMain::CheckBoxChangeAtStartupClick() { StoreOption(stored::kChangeAtStartup); }

// Shutdown: the hot keys go, then the start-up entry is written when the
// at-startup option is on, removed when it is off. A failure is reported
// and the program ends all the same.
void TFormMain::FormDestroy() {
    UnregisterHotKeys();
    platform.pictureList.Close();
    try {
        RememberWindowPlace();
    } catch (const Error& error) {
        platform.log.Write("Could not remember the window's place: " + std::string(error.what()));
    }
    state.imageCaptions.clear();
    state.imagePaths.clear();
    state.imageOnlineOnly.clear();
    state.scanEntries.clear();
    state.thumbnailBitmap = Bitmap();
    NotifyIcon.SetAnimated(false);
    NotifyIcon.SetActive(false);
    if (endedQuietly_) return;
    try {
        UpdateStartupEntry();
    } catch (const Error& error) {
        platform.dialogs.ShowError(error.what());
    }
}

}  // namespace orvane
