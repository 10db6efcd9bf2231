// The main window, the tray and every trigger of a random change: the tray
// icon's menu (the pictures around the current one, in columns that fit
// the screen, then the fixed commands); the timer, the double click, the
// hot keys F7 and F8 and the end of the Windows session; the switch and
// interval of the automatic change; the start-up entry.

#include "app/form_main.h"
#include "desktop/wallpaper_values.h"
#include "platform/error.h"
#include "tray/minutes.h"
#include "tray/tray_menu_layout.h"

namespace orvane {
namespace {

constexpr const char* kRunKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace

void TFormMain::TimerChangeWallPaperTimer() {
    if (CheckBoxChangeOnTimer.Checked()) ChangeToRandomWallpaper(1);
}

void TFormMain::CheckBoxChangeOnTimerClick() {
    TimerChangeWallPaper.SetEnabled(CheckBoxChangeOnTimer.Checked());
    NotifyIcon.SetImages(TimerChangeWallPaper.Enabled() ? &ImageListTray : &ImageListTrayGreyed);
    settings.Write(CheckBoxChangeOnTimer.Name(), CheckBoxChangeOnTimer.Checked());
}

void TFormMain::ToggleChangeOnTimer() { CheckBoxChangeOnTimer.SetChecked(!CheckBoxChangeOnTimer.Checked()); }

void TFormMain::EditMinutesChange() {
    const std::optional<int32_t> minutes = ParseMinutes(EditMinutes.Text());
    TimerChangeWallPaper.SetInterval(minutes ? IntervalForMinutes(*minutes) : IntervalForMinutes(kDefaultMinutes));
}

// Leaving the field stores the minutes in force: text that is no number
// becomes "30", and minutes beyond what a timer can hold are bound.
void TFormMain::EditMinutesExit() {
    const std::optional<int32_t> minutes = ParseMinutes(EditMinutes.Text());
    const int32_t inForce = minutes ? BoundMinutes(*minutes) : kDefaultMinutes;
    if (!minutes || *minutes != inForce) EditMinutes.SetText(std::to_string(inForce));
    TimerChangeWallPaper.SetInterval(IntervalForMinutes(inForce));
    settings.Write(EditMinutes.Name(), inForce);
}

// A key that another program holds does nothing here: the user is told
// once, at the tray icon, which key it is and that its menu item does the
// same.
void TFormMain::RegisterHotKeys() {
    state.hotKeyAtomF7 = platform.hotKeys.AddGlobalAtom("HotkeyF7");
    const bool haveF7 = platform.hotKeys.Register(state.hotKeyAtomF7, kVirtualKeyF7);
    state.hotKeyAtomF8 = platform.hotKeys.AddGlobalAtom("HotkeyF8");
    const bool haveF8 = platform.hotKeys.Register(state.hotKeyAtomF8, kVirtualKeyF8);
    if (haveF7 && haveF8) return;
    std::string notice;
    if (!haveF7) notice = texts.Text(60);
    if (!haveF8) notice += (notice.empty() ? "" : "\n") + texts.Text(61);
    NotifyIcon.ShowBalloon(texts.Text(59), notice);
}

void TFormMain::HotKey(uint16_t id) {
    if (id == state.hotKeyAtomF7) ToggleChangeOnTimer();
    if (id == state.hotKeyAtomF8) ChangeToRandomWallpaper(1);
}

// The next session starts with a new picture: prepared now, shown when the
// desktop next loads its wallpaper. When the session really ends, Windows
// may end the process without destroying the window, so the start-up entry
// is written here too; an error box would only hold up the log-off, so a
// failure to write it is left unsaid.
void TFormMain::EndSession(bool sessionEnds) {
    if (!CheckBoxChangeAtStartup.Checked()) return;
    if (sessionEnds) {
        try {
            WriteStartupEntry();
        } catch (const Error&) {
        }
    }
    ChangeToRandomWallpaper(0);
}

// The executable's path in quotes, so that a path with a space cannot start
// another program. Standard users cannot write the machine-wide key; the
// current user's Run key then holds the entry instead, unless the machine's
// entry already starts this program. One entry only: a machine-wide write
// removes the user's entry for the same program, so it never starts twice.
void TFormMain::WriteStartupEntry() {
    const std::string command = "\"" + platform.system.ExecutablePath() + "\"";
    bool machineWritten = false;
    try {
        platform.registry.OpenKey(RegistryRoot::LocalMachine, kRunKeyPath, true)->WriteString("Orvane", command);
        machineWritten = true;
    } catch (const Error&) {
    }
    if (machineWritten) {
        const auto user = platform.registry.OpenKey(RegistryRoot::CurrentUser, kRunKeyPath, false);
        if (user && StartupEntryStartsThisProgram(*user)) user->DeleteValue("Orvane");
        return;
    }
    const auto machine = platform.registry.OpenKey(RegistryRoot::LocalMachine, kRunKeyPath, false);
    if (machine && StartupEntryStartsThisProgram(*machine)) return;
    platform.registry.OpenKey(RegistryRoot::CurrentUser, kRunKeyPath, true)->WriteString("Orvane", command);
}

// An "Orvane" entry naming the running executable, quoted or not, in any
// letter case.
bool TFormMain::StartupEntryStartsThisProgram(RegistryKey& run) {
    if (!run.ValueExists("Orvane")) return false;
    std::string entry = run.ReadString("Orvane");
    const size_t first = entry.find_first_not_of(" \t\"");
    const size_t last = entry.find_last_not_of(" \t\"");
    entry = first == std::string::npos ? std::string() : entry.substr(first, last - first + 1);
    return platform.system.CompareTextIgnoringCase(entry, platform.system.ExecutablePath()) == 0;
}

namespace {

constexpr const char* kNotYetActive = "Cette fonction n'est pas encore active";

int IndexOf(const std::vector<std::string>& paths, const std::string& path) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == path) return int(i);
    return -1;
}

}  // namespace

void TFormMain::RebuildTrayMenu() {
    PopupMenuTray.Clear();
    const auto [cellWidth, cellHeight] = platform.system.TrayMenuCellSize();
    const int current = IndexOf(state.imagePaths, state.imagePath);
    const TrayMenuLayout layout =
        LayOutTrayMenu(platform.system.ScreenWidth(), platform.system.ScreenHeight(), cellWidth, cellHeight,
                       static_cast<int>(state.imagePaths.size()), current);

    for (int n = layout.first; n <= layout.last; ++n) {
        MenuItem item;
        item.caption = state.imageCaptions[size_t(n)];
        item.radio = true;
        item.tag = n;
        item.checked = n == current;
        item.barBreak = layout.StartsColumn(n);
        item.onClick = [this](MenuItem& clicked) {
            PopupMenuTray.Check(clicked);
            ChoosePicture(state.imagePaths.at(size_t(clicked.tag)));
        };
        PopupMenuTray.Add(std::move(item));
    }
    PopupMenuTray.Add({.caption = "-", .onClick = {}});
    PopupMenuTray.Add({.caption = texts.Text(44), .onClick = [this](MenuItem& clicked) {
                           PopupMenuTray.Check(clicked);
                           platform.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, true)
                               ->WriteString("WallPaper", "");
                           state.thumbnailShown = false;
                           platform.desktop.SetDeskWallpaper("");
                       }});
    PopupMenuTray.Add({.caption = texts.Text(57),
                       .onClick = [this](MenuItem&) { platform.dialogs.ShowMessage(kNotYetActive); }});
    PopupMenuTray.Add({.caption = texts.Text(56), .onClick = [this](MenuItem&) { ToggleChangeOnTimer(); }});
    PopupMenuTray.Add({.caption = texts.Text(58), .onClick = [this](MenuItem&) { ChangeToRandomWallpaper(1); }});
    if (platform.system.Monitors().size() > 1)
        PopupMenuTray.Add({.caption = texts.Text(62),
                           .checked = state.samePictureOnEveryMonitor,
                           .onClick = [this](MenuItem&) { ToggleSamePictureOnEveryMonitor(); }});
    PopupMenuTray.Add({.caption = "-", .onClick = {}});
    PopupMenuTray.Add({.caption = texts.Text(45), .isDefault = true, .onClick = [this](MenuItem&) { FormRestore(); }});
    PopupMenuTray.Add({.caption = texts.Text(46), .onClick = [this](MenuItem&) { PopupMenuTrayHelp(); }});
    PopupMenuTray.Add({.caption = texts.Text(47), .onClick = [this](MenuItem&) { ButtonQuitClick(); }});
}

}  // namespace orvane
