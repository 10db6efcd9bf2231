// The main window, the tray and every trigger of a random change: the tray
// icon's menu (the pictures around the current one, in columns that fit
// the screen, then the fixed commands); the timer, the double click, the
// hot keys; the switch and interval of the automatic change;
// automatic work held back while the user works in full screen.

#include <utility>

#include "app/form_main.h"
#include "app/stored/stored_names.h"
#include "desktop/wallpaper_values.h"
#include "base/error.h"
#include "base/scope_exit.h"
#include "ui/access_keys.h"
#include "app/minutes.h"
#include "app/tray_menu_layout.h"
#include "base/paths.h"

namespace orvane {

void TFormMain::TimerChangeWallPaperTimer() { ChangeOnTimer(false); }

// A box open now (the timers tick in its modal loop) would get a second
// one on top of it if this change failed too.
void TFormMain::ChangeOnTimer(bool evenInFullScreen) {
    if (!CheckBoxChangeOnTimer.Checked() || platform.dialogs.BoxOpen()) return;
    if (CheckBoxNotOnBattery.Checked() && platform.power.OnBattery()) {
        state.timerChangeMissedOnBattery = true;
        return;
    }
    if (!evenInFullScreen && WaitsForFullScreenWork()) {
        state.timerChangeWaiting = true;
        return;
    }
    if (KeptForAfterChange([this] { ChangeOnTimer(true); }, false)) return;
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
    const bool outer = !std::exchange(insideAutomaticChange_, true);
    const ScopeExit left([this, outer] {
        if (outer) insideAutomaticChange_ = false;
    });
    try {
        change();
    } catch (const std::exception& error) {
        if (error.what() == state.lastAutomaticError) return;
        state.lastAutomaticError = error.what();
        throw;
    }
}

bool TFormMain::WallpaperRefused() {
    switch (wallpaperRefusal_.Look(platform.registry, platform.display, platform.log)) {
    case WallpaperRefusal::Turn::Refused:
        NotifyIcon.SetHint(texts.Text(TextId::WallpaperSetByOrganisation));
        NotifyIcon.ShowBalloon(texts.Text(TextId::WallpaperFixedTitle), texts.Text(TextId::WallpaperSetByOrganisation));
        break;
    case WallpaperRefusal::Turn::Allowed: UpdateTrayTip(); break;
    case WallpaperRefusal::Turn::Same: break;
    }
    return wallpaperRefusal_.Refused();
}

void TFormMain::CheckBoxChangeOnTimerClick() {
    TimerChangeWallPaper.SetEnabled(CheckBoxChangeOnTimer.Checked());
    EditMinutes.SetEnabled(CheckBoxChangeOnTimer.Checked());
    UpDownMinutes.SetEnabled(CheckBoxChangeOnTimer.Checked());
    NotifyIcon.SetImages(TimerChangeWallPaper.Enabled() ? &ImageListTray : &ImageListTrayGreyed);
    StoreOption(stored::kChangeOnTimer);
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
    StoreOption(stored::kMinutes);
}

void TFormMain::RebuildTrayMenu() { RebuildTrayMenuFor(platform.monitors.Monitors().size()); }

void TFormMain::RebuildTrayMenuFor(size_t monitorCount) {
    PopupMenuTray.Clear();
    const auto [cellWidth, cellHeight] = platform.display.TrayMenuCellSize();
    // "None" and the pictures are one choice: with no wallpaper, no picture
    // is marked.
    const bool noWallpaper = desktopWallpaper.ShowsNoWallpaper();
    // The pictures never shown again are not listed: the menu's places
    // name the others, by their index in the collection.
    std::vector<size_t> listed;
    for (size_t i = 0; i < state.imagePaths.size(); ++i)
        if (!neverShown_.Contains(state.imagePaths[i])) listed.push_back(i);
    int current = -1;
    for (size_t place = 0; place < listed.size(); ++place)
        if (state.imagePaths[listed[place]] == state.imagePath) current = int(place);
    std::vector<MenuItem> commands = TrayCommandItems(noWallpaper, monitorCount > 1);
    // The commands and the separator between them and the pictures.
    const int fixedItems = static_cast<int>(commands.size()) + 1;
    const TrayMenuLayout layout =
        LayOutTrayMenu(platform.display.ScreenWidth(), platform.display.ScreenHeight(), cellWidth, cellHeight,
                       static_cast<int>(listed.size()), current, fixedItems);

    for (int place = layout.first; place <= layout.last; ++place) {
        const int n = int(listed[size_t(place)]);
        MenuItem item;
        item.caption = LiteralCaption(state.imageCaptions[size_t(n)]);
        item.radio = true;
        item.tag = n;
        item.checked = !noWallpaper && place == current;
        item.barBreak = layout.StartsColumn(place);
        item.onClick = [this](MenuItem& clicked) {
            PopupMenuTray.Check(clicked);
            ChoosePicture(state.imagePaths.at(size_t(clicked.tag)));
        };
        PopupMenuTray.Add(std::move(item));
    }
    if (layout.first <= layout.last) PopupMenuTray.Add({.caption = "-", .onClick = {}});
    for (MenuItem& command : commands) PopupMenuTray.Add(std::move(command));
}

// The items after the pictures, separators included.
std::vector<MenuItem> TFormMain::TrayCommandItems(bool noWallpaper, bool severalMonitors) {
    std::vector<MenuItem> items;
    // "None" keeps its mark while the desktop has no wallpaper, whatever
    // rebuilds the menu meanwhile (a rescan of the folder).
    items.push_back({.caption = texts.Text(TextId::NoWallpaper),
                     .checked = noWallpaper,
                     .radio = true,
                     .onClick = [this](MenuItem& clicked) {
                         PopupMenuTray.Check(clicked);
                         state.thumbnailShown = false;
                         desktopWallpaper.ShowNone();
                         LeaveIconLabelsToSystem();
                         UpdateTrayTip();
                         // The items for the picture shown are greyed now.
                         RebuildTrayMenu();
                     }});
    items.push_back({.caption = texts.Text(TextId::FullList),
                     .onClick = [this](MenuItem&) {
                         OpenFullList(PopupMenuTray.OpenedX(), PopupMenuTray.OpenedY());
                     }});
    items.push_back({.caption = ActionCaption(kActionChangeOnOff),
                     .checked = CheckBoxChangeOnTimer.Checked(),
                     .onClick = [this](MenuItem&) { ToggleChangeOnTimer(); }});
    items.push_back({.caption = ActionCaption(kActionChangeNow),
                     .onClick = [this](MenuItem&) { ChangeNow(); }});
    items.push_back({.caption = ActionCaption(kActionPrevious),
                     .enabled = !cycleAndHistory.History().Empty(),
                     .onClick = [this](MenuItem&) { ShowPreviousWallpaper(); }});
    if (severalMonitors)
        items.push_back({.caption = texts.Text(TextId::SamePictureOnEveryMonitor),
                         .checked = state.samePictureOnEveryMonitor,
                         .onClick = [this](MenuItem&) { ToggleSamePictureOnEveryMonitor(); }});
    items.push_back({.caption = "-", .onClick = {}});
    for (MenuItem& action : PictureActionItems(noWallpaper)) items.push_back(std::move(action));
    items.push_back({.caption = "-", .onClick = {}});
    items.push_back({.caption = texts.Text(TextId::HotKeysMenu), .onClick = [this](MenuItem&) { ChooseHotKeys(); }});
    items.push_back(
        {.caption = texts.Text(TextId::Setup), .isDefault = true, .onClick = [this](MenuItem&) { FormRestore(); }});
    items.push_back({.caption = texts.Text(TextId::Help), .onClick = [this](MenuItem&) { PopupMenuTrayHelp(); }});
    items.push_back({.caption = texts.Text(TextId::AboutOrvaneMenu), .onClick = [this](MenuItem&) { ShowAboutBox(); }});
    items.push_back({.caption = texts.Text(TextId::TrayQuit), .onClick = [this](MenuItem&) { ButtonQuitClick(); }});
    return items;
}

}  // namespace orvane
