// The main window, the tray and every trigger of a random change: the tray
// icon's menu (the pictures around the current one, in columns that fit
// the screen, then the fixed commands); the timer, the double click, the
// hot keys; the switch and interval of the automatic change;
// automatic work held back while the user works in full screen.

#include <utility>

#include "app/form_main.h"
#include "desktop/wallpaper_values.h"
#include "base/error.h"
#include "ui/access_keys.h"
#include "app/minutes.h"
#include "app/tray_menu_layout.h"

namespace orvane {

void TFormMain::TimerChangeWallPaperTimer() { ChangeOnTimer(false); }

// A box open now (the timers tick in its modal loop) would get a second
// one on top of it if this change failed too.
void TFormMain::ChangeOnTimer(bool evenInFullScreen) {
    if (!CheckBoxChangeOnTimer.Checked() || platform.dialogs.BoxOpen()) return;
    if (!evenInFullScreen && WaitsForFullScreenWork()) {
        state.timerChangeWaiting = true;
        return;
    }
    RunAutomaticChange([this] { ChangeToRandomWallpaper(1); });
}

// The user asks: the change runs at once, full screen or not.
void TFormMain::TrayIconDoubleClick() {
    if (CheckBoxChangeOnTimer.Checked()) ChangeNow();
}

// The tray icon, the hot keys and the menu still answer while a box's modal
// loop runs: a change started then would open its own box inside the
// first if it failed.
bool TFormMain::ChangesHeldByBox() { return platform.dialogs.BoxOpen(); }

// Ticks missed meanwhile make one change, once the full-screen work ends;
// a display change meanwhile is looked at again. A state that says full
// screen for good (an overlay keeps some so) would hold them for ever: the
// wait ends after its longest, and they are made then, full screen or not.
void TFormMain::TimerFullScreenEndedTimer() {
    const bool waitedLongest = platform.clock.Milliseconds() - state.fullScreenWaitStart >= kLongestFullScreenWait;
    if (!waitedLongest && platform.display.FullScreenWorkRunning()) return;
    // A change under way now is not overlapped: the next tick makes them.
    if (waitedLongest && state.changeInProgress) return;
    TimerFullScreenEnded.SetEnabled(false);
    const bool screenCheck = std::exchange(state.screenCheckWaiting, false);
    const bool timerChange = std::exchange(state.timerChangeWaiting, false);
    if (waitedLongest) {
        if (screenCheck) CheckScreen(true);
        if (timerChange) ChangeOnTimer(true);
        return;
    }
    if (screenCheck) DisplayChange();
    if (timerChange) TimerChangeWallPaperTimer();
}

bool TFormMain::WaitsForFullScreenWork() {
    if (!platform.display.FullScreenWorkRunning()) return false;
    if (!TimerFullScreenEnded.Enabled()) state.fullScreenWaitStart = platform.clock.Milliseconds();
    TimerFullScreenEnded.SetEnabled(true);
    return true;
}

void TFormMain::RunAutomaticChange(const std::function<void()>& change) {
    try {
        change();
    } catch (const std::exception& error) {
        if (error.what() == state.lastAutomaticError) return;
        state.lastAutomaticError = error.what();
        throw;
    }
}

void TFormMain::CheckBoxChangeOnTimerClick() {
    TimerChangeWallPaper.SetEnabled(CheckBoxChangeOnTimer.Checked());
    EditMinutes.SetEnabled(CheckBoxChangeOnTimer.Checked());
    UpDownMinutes.SetEnabled(CheckBoxChangeOnTimer.Checked());
    NotifyIcon.SetImages(TimerChangeWallPaper.Enabled() ? &ImageListTray : &ImageListTrayGreyed);
    settings.Write(CheckBoxChangeOnTimer.Name(), CheckBoxChangeOnTimer.Checked());
    RebuildTrayMenu();
}

void TFormMain::ToggleChangeOnTimer() { CheckBoxChangeOnTimer.SetChecked(!CheckBoxChangeOnTimer.Checked()); }

// The spin button's position is the minutes in force: typed minutes take
// effect as soon as they are accepted, while a text on its way to a number
// (emptied to be typed again) leaves the position's.
void TFormMain::EditMinutesChange() {
    const int32_t minutes = AcceptedMinutes(EditMinutes.Text()).value_or(UpDownMinutes.Position());
    TimerChangeWallPaper.SetInterval(IntervalForMinutes(minutes));
}

// Leaving the field makes the accepted minutes the position and stores
// them; a text that is refused shows the minutes in force again.
void TFormMain::EditMinutesExit() {
    const int32_t inForce = AcceptedMinutes(EditMinutes.Text()).value_or(UpDownMinutes.Position());
    UpDownMinutes.SetPosition(inForce);  // the text with it
    EditMinutesChange();
    settings.Write(EditMinutes.Name(), inForce);
}

namespace {

// The items after the pictures, separators included, with one monitor.
constexpr int kCommandItems = 11;

int IndexOf(const std::vector<std::string>& paths, const std::string& path) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == path) return int(i);
    return -1;
}

}  // namespace

bool TFormMain::DesktopHasNoWallpaper() {
    const auto desktop = platform.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, false);
    return desktop && desktop->ValueExists("WallPaper") && desktop->ReadString("WallPaper").empty();
}

void TFormMain::RebuildTrayMenu() {
    PopupMenuTray.Clear();
    const auto [cellWidth, cellHeight] = platform.display.TrayMenuCellSize();
    // "None" and the pictures are one choice: with no wallpaper, no picture
    // is marked.
    const bool noWallpaper = DesktopHasNoWallpaper();
    const int current = IndexOf(state.imagePaths, state.imagePath);
    const bool severalMonitors = platform.monitors.Monitors().size() > 1;
    const TrayMenuLayout layout =
        LayOutTrayMenu(platform.display.ScreenWidth(), platform.display.ScreenHeight(), cellWidth, cellHeight,
                       static_cast<int>(state.imagePaths.size()), current, kCommandItems + (severalMonitors ? 1 : 0));

    for (int n = layout.first; n <= layout.last; ++n) {
        MenuItem item;
        item.caption = LiteralCaption(state.imageCaptions[size_t(n)]);
        item.radio = true;
        item.tag = n;
        item.checked = !noWallpaper && n == current;
        item.barBreak = layout.StartsColumn(n);
        item.onClick = [this](MenuItem& clicked) {
            PopupMenuTray.Check(clicked);
            ChoosePicture(state.imagePaths.at(size_t(clicked.tag)));
        };
        PopupMenuTray.Add(std::move(item));
    }
    if (layout.first <= layout.last) PopupMenuTray.Add({.caption = "-", .onClick = {}});
    // "None" keeps its mark while the desktop has no wallpaper, whatever
    // rebuilds the menu meanwhile (a rescan of the folder).
    PopupMenuTray.Add({.caption = texts.Text(44), .checked = noWallpaper, .radio = true, .onClick = [this](MenuItem& clicked) {
                           PopupMenuTray.Check(clicked);
                           platform.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, true)
                               ->WriteString("WallPaper", "");
                           state.thumbnailShown = false;
                           platform.desktop.SetDeskWallpaper("");
                           LeaveIconLabelsToSystem();
                       }});
    PopupMenuTray.Add({.caption = texts.Text(57),
                       .onClick = [this](MenuItem&) { platform.dialogs.ShowMessage(texts.Text(80)); }});
    PopupMenuTray.Add({.caption = ActionCaption(kActionChangeOnOff),
                       .checked = CheckBoxChangeOnTimer.Checked(),
                       .onClick = [this](MenuItem&) { ToggleChangeOnTimer(); }});
    PopupMenuTray.Add({.caption = ActionCaption(kActionChangeNow),
                       .onClick = [this](MenuItem&) { ChangeNow(); }});
    PopupMenuTray.Add({.caption = ActionCaption(kActionPrevious),
                       .enabled = !state.wallpaperHistory.Empty(),
                       .onClick = [this](MenuItem&) { ShowPreviousWallpaper(); }});
    if (severalMonitors)
        PopupMenuTray.Add({.caption = texts.Text(62),
                           .checked = state.samePictureOnEveryMonitor,
                           .onClick = [this](MenuItem&) { ToggleSamePictureOnEveryMonitor(); }});
    PopupMenuTray.Add({.caption = "-", .onClick = {}});
    PopupMenuTray.Add({.caption = texts.Text(64), .onClick = [this](MenuItem&) { ChooseHotKeys(); }});
    PopupMenuTray.Add({.caption = texts.Text(45), .isDefault = true, .onClick = [this](MenuItem&) { FormRestore(); }});
    PopupMenuTray.Add({.caption = texts.Text(46), .onClick = [this](MenuItem&) { PopupMenuTrayHelp(); }});
    PopupMenuTray.Add({.caption = texts.Text(47), .onClick = [this](MenuItem&) { ButtonQuitClick(); }});
}

}  // namespace orvane
