// The main window and its hot keys: the keys the user chose for "Change
// on/off", "Change now" and "Previous wallpaper" (F7, F8 and none unless
// chosen otherwise), registered system-wide, named in the tray menu, and
// chosen again in the hot key dialog.

#include "app/form_main.h"
#include "base/error.h"
#include "ui/access_keys.h"
#include "hot_keys/hot_key_names.h"
#include "base/scope_exit.h"

namespace orvane {
namespace {

// The actions' names (menu captions, with access keys).
constexpr std::array<TextId, kHotKeyActionCount> kActionTexts{TextId::ChangeOnOff, TextId::ChangeNow,
                                                              TextId::PreviousWallpaper};

// The help pop-up topic of the hot key dialog.
constexpr int kHotKeysHelpContext = 2;

}  // namespace

bool TFormMain::InFrench() const { return texts.LanguageBase() == 0; }

std::string TFormMain::ActionCaption(HotKeyAction action) const {
    const std::string name = texts.Text(kActionTexts[action]);
    const std::string key = HotKeyName(state.hotKeys[action], InFrench());
    if (key.empty()) return name;
    if (state.hotKeyHeldElsewhere[action]) return name + " (" + LiteralCaption(Substituted(texts.Text(TextId::KeyHeldByAnotherProgram), key)) + ")";
    return name + " (" + LiteralCaption(key) + ")";
}

uint16_t& TFormMain::HotKeyAtom(HotKeyAction action) {
    switch (action) {
    case kActionChangeOnOff: return state.hotKeyAtomF7;
    case kActionChangeNow: return state.hotKeyAtomF8;
    default: return state.hotKeyAtomPrevious;
    }
}

// Keys the dialog refuses, stored by an older copy or by hand. F12, which
// Windows keeps for debuggers, gives the action its usual key back, as a
// stored value that is no key does; one key stored for two actions stays
// with the first: the later ones get none.
void TFormMain::DropRefusedStoredHotKeys() {
    for (size_t i = 0; i < kHotKeyActionCount; ++i)
        if (IsKeptForDebuggers(state.hotKeys[i])) state.hotKeys[i] = kHotKeyActions[i].defaultKey;
    for (size_t i = 1; i < kHotKeyActionCount; ++i)
        for (size_t earlier = 0; earlier < i; ++earlier)
            if (!state.hotKeys[i].IsNone() && state.hotKeys[i] == state.hotKeys[earlier]) state.hotKeys[i] = HotKey{};
}

// A key that another program holds does nothing here: the user is told
// once, at the tray icon, which key it is and which menu item does the
// same.
void TFormMain::RegisterHotKeys() {
    std::string notice;
    for (size_t i = 0; i < kHotKeyActionCount; ++i) {
        const auto action = HotKeyAction(i);
        uint16_t& atom = HotKeyAtom(action);
        if (atom == 0) atom = platform.hotKeys.AddGlobalAtom(kHotKeyActions[i].atomName);
        const HotKey key = state.hotKeys[i];
        state.hotKeyHeldElsewhere[i] = false;
        if (key.IsNone() || platform.hotKeys.Register(atom, key)) continue;
        if (!notice.empty()) notice += "\n";
        notice += Substituted(texts.Text(TextId::KeyHeldElsewhere), HotKeyName(key, InFrench()), WithoutAccessKey(ActionCaption(action)));
        state.hotKeyHeldElsewhere[i] = true;
    }
    if (!notice.empty()) NotifyIcon.ShowBalloon(texts.Text(TextId::HotKeyUnavailable), notice);
    // The menu names each key as held, or not, from now on.
    RebuildTrayMenu();
}

void TFormMain::UnregisterHotKeys() {
    for (size_t i = 0; i < kHotKeyActionCount; ++i)
        if (!state.hotKeys[i].IsNone()) platform.hotKeys.Unregister(HotKeyAtom(HotKeyAction(i)));
}

void TFormMain::HotKeyPressed(uint16_t id) {
    if (id == 0) return;
    if (id == state.hotKeyAtomF7) ToggleChangeOnTimer();
    if (id == state.hotKeyAtomF8) ChangeNow();
    if (id == state.hotKeyAtomPrevious) ShowPreviousWallpaper();
}

// The keys are let go while the dialog is open, so that pressing one of
// them in its hot key controls types it rather than running its action.
// The tray menu still opens meanwhile: a second choice of the item leaves
// the open dialog as it is.
void TFormMain::ChooseHotKeys() {
    if (choosingHotKeys_) return;
    choosingHotKeys_ = true;
    const ScopeExit choiceOver([this] { choosingHotKeys_ = false; });
    HotKeyDialogContent content{.title = texts.Text(TextId::HotKeysTitle),
                                .labels = {},
                                .keys = {state.hotKeys.begin(), state.hotKeys.end()},
                                .okCaption = "OK",
                                .cancelCaption = texts.Text(TextId::Cancel),
                                .helpCaption = texts.Text(TextId::Help),
                                .helpFile = helpFile,
                                .helpContext = kHotKeysHelpContext,
                                .check = [this](const std::vector<HotKey>& keys) { return HotKeysRefusal(keys); }};
    for (const TextId text : kActionTexts) content.labels.push_back(texts.Text(text));

    {
        UnregisterHotKeys();
        const ScopeExit registeredAgain([this] { RegisterHotKeys(); });
        const std::optional<std::vector<HotKey>> chosen = platform.hotKeyDialog.EditHotKeys(content);
        if (chosen && chosen->size() == kHotKeyActionCount) {
            std::vector<std::string> names;
            for (size_t i = 0; i < kHotKeyActionCount; ++i) {
                state.hotKeys[i] = (*chosen)[i];
                names.push_back(kHotKeyActions[i].settingName);
            }
            StoreOptions(names);
        }
    }
    RebuildTrayMenu();
}

// One key for two actions, a typing key taken from every program, or F12
// is refused with the reason.
std::string TFormMain::HotKeysRefusal(const std::vector<HotKey>& keys) const {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].IsNone()) continue;
        if (IsKeptForDebuggers(keys[i]))
            return Substituted(texts.Text(TextId::KeyKeptForDebuggers), HotKeyName(keys[i], InFrench()));
        if (TakesTypingKey(keys[i])) return Substituted(texts.Text(TextId::KeyNeedsModifier), HotKeyName(keys[i], InFrench()));
        for (size_t j = i + 1; j < keys.size(); ++j)
            if (keys[j] == keys[i]) return Substituted(texts.Text(TextId::KeyChosenTwice), HotKeyName(keys[i], InFrench()));
    }
    return {};
}

}  // namespace orvane
