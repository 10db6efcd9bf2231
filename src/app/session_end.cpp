// The main window and the end of the program: the Windows session that
// ends (a picture prepared for the next one, within the time Windows gives
// a hidden window), the installer that closes the program, and the
// start-up entry written or removed as the option says.

#include <unordered_set>

#include "app/form_main.h"
#include "app/stored/stored_names.h"
#include "image/picture.h"
#include "base/error.h"
#include "base/scope_exit.h"

namespace orvane {
namespace {

constexpr const char* kRunKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Windows ends a hidden window's process about five seconds after the
// session ends. The picture is chosen within the first part of that time,
// and only among files that compose in well under a second on a slow
// machine: by their size, as the decoders' speeds make it.
constexpr uint64_t kPickingTimeMs = 1500;
constexpr int kMostLooks = 32;  // files looked at

uint64_t MostBytesQuickToCompose(PictureKind kind) {
    switch (kind) {
        case PictureKind::Jpeg: return 12u << 20;
        case PictureKind::Bmp: return 64u << 20;
        case PictureKind::Png: return 6u << 20;
        case PictureKind::Webp: return 3u << 20;
        default: return 0;
    }
}

}  // namespace

// Only a session that really ends prepares the next one: a cancelled
// shutdown leaves everything as it is. Nothing on this path shows a box,
// which would make Windows hold up the log-off with "Orvane is preventing
// shutdown".
void TFormMain::EndSession(bool sessionEnds, bool onlyThisProgram) {
    if (!sessionEnds) return;
    StopChange();
    try {
        UpdateStartupEntry();
    } catch (const std::exception& error) {
        platform.log.Write("Could not update the start-up entry at the end of the session: " +
                           std::string(error.what()));
    }
    if (onlyThisProgram) {
        // The installer waits for the program to leave: it leaves as at
        // Quit, the start-up entry being done.
        endedQuietly_ = true;
        platform.application.Terminate();
        return;
    }
    if (!ReadChangeOptions().changeAtStartup) return;
    try {
        ChangeForNextSession();
    } catch (const std::exception& error) {
        platform.log.Write("Could not prepare the wallpaper of the next session: " + std::string(error.what()));
    }
}

// Prepared, not shown: the desktop reads the file at the next log-on. The
// pictures come from the cycle; those it passes over keep their turn. The
// picture is composed on the window's thread, before the message is
// answered: Windows may end the process at any time after that, and the
// quick pictures chosen keep it within the time Windows gives.
void TFormMain::ChangeForNextSession() {
    if (state.imagePaths.empty()) return;
    const uint64_t deadline = platform.clock.Milliseconds() + kPickingTimeMs;
    int looks = 0;
    std::unordered_set<std::string> refused = OnlineOnlyPictures();
    const auto quick = [&](const std::string& path) {
        if (refused.count(path) || looks >= kMostLooks || platform.clock.Milliseconds() >= deadline) return false;
        ++looks;
        return QuickToCompose(path);
    };
    const std::vector<Monitor> monitors = platform.monitors.Monitors();
    const size_t wanted = monitors.size() > 1 && !state.samePictureOnEveryMonitor ? monitors.size() : 1;
    PictureCycle& cycle = cycleAndHistory.Cycle();
    if (cycle.Size() != state.imagePaths.size()) cycle.Follow(state.imagePaths);
    std::vector<std::string> pictures;
    while (pictures.size() < wanted) {
        const std::optional<std::string> next = cycle.Next(state.randomPick, quick, true);
        if (!next) break;
        pictures.push_back(*next);
        refused.insert(*next);
    }
    if (pictures.empty()) return;
    cycleAndHistory.SaveCycle();
    bool prepared = false;
    composeInline_ = true;
    const ScopeExit composedInline([this] { composeInline_ = false; });
    if (monitors.size() > 1) {
        for (size_t i = pictures.size(); i < monitors.size(); ++i) pictures.push_back(pictures[i % pictures.size()]);
        prepared = SetMonitorWallpapers(monitors, pictures, false);
    } else {
        prepared = SetWallpaper(pictures.front(), false);
    }
    if (prepared) settings.Write(stored::kPreparedForSession, true);
}

// On a local drive, small enough to compose at once.
bool TFormMain::QuickToCompose(const std::string& path) {
    if (platform.folders.IsNetworkPath(path)) return false;
    const std::optional<uint64_t> size = platform.files.FileSize(path);
    return size && *size <= MostBytesQuickToCompose(PictureKindOf(path));
}

// Windows 8 and later draw their own copy of the wallpaper at log-on, made
// when it was last shown: a file replaced at the end of the session is not
// promised to be read again.
void TFormMain::ShowWallpaperPreparedForSession() {
    try {
        const std::unique_ptr<RegistryKey> key = settings.Open();
        if (!SettingsReader(*key, platform.dialogs, platform.log).Has(stored::kPreparedForSession)) return;
        key->DeleteValue(stored::kPreparedForSession);
    } catch (const Error& error) {
        platform.log.Write("Could not read whether the wallpaper was prepared for this session: " +
                           std::string(error.what()));
        return;
    }
    if (!DesktopShowsOurWallpaper()) return;
    if (!state.monitorPictures.empty() || platform.folders.DesktopCopyPredates(state.wallpaperBmpPath))
        ReapplyCurrentWallpaper();
}

void TFormMain::UpdateStartupEntry() {
    if (ReadChangeOptions().changeAtStartup)
        WriteStartupEntry();
    else
        RemoveStartupEntries();
}

// The executable's path in quotes, so that a path with a space cannot start
// another program. The entry is the user's own: the machine's Run key would
// start the program for every account, and a standard user could not turn
// it off. An entry of the machine's for this program goes when it may.
void TFormMain::WriteStartupEntry() {
    const std::string command = "\"" + platform.folders.ExecutablePath() + "\"";
    platform.registry.OpenKey(RegistryRoot::CurrentUser, kRunKeyPath, true)->WriteString("Orvane", command);
    RemoveMachineStartupEntry();
}

// An entry naming another copy of the program, or another program, stays.
void TFormMain::RemoveStartupEntries() {
    RemoveMachineStartupEntry();
    const auto user = platform.registry.OpenKey(RegistryRoot::CurrentUser, kRunKeyPath, false);
    if (user && StartupEntryStartsThisProgram(*user)) user->DeleteValue("Orvane");
}

// The machine's entry for this program (an earlier version wrote it when run
// as an administrator) goes when this user may change the key. Otherwise it
// is left, and said once: in the log and in the start-up option's tooltip.
void TFormMain::RemoveMachineStartupEntry() {
    try {
        const auto machine = platform.registry.OpenKey(RegistryRoot::LocalMachine, kRunKeyPath, false);
        if (!machine || !StartupEntryStartsThisProgram(*machine)) return;
        machine->DeleteValue("Orvane");
        platform.log.Write("The machine's start-up entry for Orvane was removed: the user's own starts it.");
    } catch (const Error& error) {
        if (machineStartupEntryTold_) return;
        machineStartupEntryTold_ = true;
        platform.log.Write("The machine's start-up entry starts Orvane for every user and is left: an "
                           "administrator must remove it (" + std::string(error.what()) + ")");
        CheckBoxChangeAtStartup.SetHint(texts.Text(TextId::ChangeAtStartupHint) + "\n" +
                                        texts.Text(TextId::MachineStartupEntryLeftHint));
    }
}

// At start: an entry of the machine's is taken over by the user's own (as
// the option says), so that it is told while the options can be seen.
void TFormMain::TakeOverMachineStartupEntry() {
    try {
        const auto machine = platform.registry.OpenKey(RegistryRoot::LocalMachine, kRunKeyPath, false);
        if (!machine || !StartupEntryStartsThisProgram(*machine)) return;
        UpdateStartupEntry();
    } catch (const Error& error) {
        platform.log.Write("Could not take over the machine's start-up entry: " + std::string(error.what()));
    }
}

// An "Orvane" entry naming the running executable, quoted or not, in any
// letter case.
bool TFormMain::StartupEntryStartsThisProgram(RegistryKey& run) {
    if (!run.ValueExists("Orvane")) return false;
    std::string entry = run.ReadString("Orvane");
    const size_t first = entry.find_first_not_of(" \t\"");
    const size_t last = entry.find_last_not_of(" \t\"");
    entry = first == std::string::npos ? std::string() : entry.substr(first, last - first + 1);
    return platform.locale.CompareTextIgnoringCase(entry, platform.folders.ExecutablePath()) == 0;
}

}  // namespace orvane
