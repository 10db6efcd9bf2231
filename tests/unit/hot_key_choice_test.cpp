#include <stdexcept>
#include <string>
#include <vector>

#include "support/main_window_fixture.h"
#include "hot_keys/hot_key_names.h"

namespace orvane {
namespace {

constexpr HotKey kCtrlAltF8{kModifierControl | kModifierAlt, kVirtualKeyF8};
constexpr HotKey kCtrlAltLeft{kModifierControl | kModifierAlt, 0x25};
constexpr HotKey kF7{0, kVirtualKeyF7};
constexpr HotKey kF8{0, kVirtualKeyF8};
constexpr HotKey kF12{0, kVirtualKeyF12};

// The hot key dialog, opened from the tray menu.
class HotKeyChoice : public MainWindowTest {
protected:
    void ChooseHotKeys(TFormMain& form) {
        const auto& items = form.PopupMenuTray.Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->caption == "Hot &keys..." || items[i]->caption == "&Touches de raccourci...")
                return form.PopupMenuTray.Choose(i);
        throw std::runtime_error("no Hot keys... item");
    }
    std::vector<std::string> Captions(TFormMain& form) {
        std::vector<std::string> captions;
        for (const auto& item : form.PopupMenuTray.Items()) captions.push_back(item->caption);
        return captions;
    }
    static bool Has(const std::vector<std::string>& all, const std::string& one) {
        return std::find(all.begin(), all.end(), one) != all.end();
    }
};

TEST_F(HotKeyChoice, ShowsTheActionsWithTheirKeysInTheLanguage) {
    system.userDefaultLanguage = 0x040C;
    TFormMain& form = Start();
    ChooseHotKeys(form);
    ASSERT_EQ(hotKeyDialog.shown.size(), 1u);
    const HotKeyDialogContent& shown = hotKeyDialog.shown.front();
    EXPECT_EQ(shown.title, "Touches de raccourci");
    EXPECT_EQ(shown.labels,
              (std::vector<std::string>{"Changement &marche/arrêt", "&Changer maintenant", "Papier peint &précédent"}));
    EXPECT_EQ(shown.keys, (std::vector<HotKey>{kF7, kF8, HotKey{}}));
    EXPECT_EQ(shown.cancelCaption, "A&nnuler");
    EXPECT_EQ(shown.helpCaption, "&Aide");
    EXPECT_NE(shown.helpContext, 0);
    EXPECT_EQ(shown.helpFile, form.helpFile);
}

TEST_F(HotKeyChoice, KeysChosenAreStoredRegisteredAtOnceAndNamedInTheMenu) {
    TFormMain& form = Start();
    hotKeyDialog.answers = {{kF7, kCtrlAltF8, kCtrlAltLeft}};
    ChooseHotKeys(form);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "HotKeyChangeOnOff"), 0x76u);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "HotKeyChangeNow"), 0x377u);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "HotKeyPrevious"), 0x325u);
    EXPECT_TRUE(hotKeys.IsRegistered(kCtrlAltF8));
    EXPECT_TRUE(hotKeys.IsRegistered(kCtrlAltLeft));
    EXPECT_FALSE(hotKeys.IsRegistered(kF8));  // plain F8 is free again
    const auto captions = Captions(form);
    EXPECT_TRUE(Has(captions, "&Change now (Ctrl+Alt+F8)"));
    EXPECT_TRUE(Has(captions, "&Previous wallpaper (Ctrl+Alt+Left)"));
    EXPECT_TRUE(Has(captions, "Change &on/off (F7)"));

    // The new key does what F8 did.
    const std::string a = WritePicture("a.bmp", 64, 48, MakeColor(1, 2, 3));
    form.DiscMonitorChange();
    PressHotKey(form, kActionChangeNow);
    EXPECT_EQ(ShownPicture(form), a);

    // And they are the keys of the next start.
    window.reset();
    hotKeys.calls.clear();
    Start();
    EXPECT_TRUE(hotKeys.IsRegistered(kCtrlAltF8));
    EXPECT_TRUE(hotKeys.IsRegistered(kCtrlAltLeft));
}

TEST_F(HotKeyChoice, KeysAreLetGoWhileTheDialogIsOpenAndCancelKeepsThem) {
    TFormMain& form = Start();
    std::vector<size_t> registeredWhileOpen;
    hotKeyDialog.whileOpen = [&] { registeredWhileOpen.push_back(hotKeys.registered.size()); };
    ChooseHotKeys(form);  // no answer: cancelled
    EXPECT_EQ(registeredWhileOpen, std::vector<size_t>{0});
    EXPECT_TRUE(hotKeys.IsRegistered(kF7));
    EXPECT_TRUE(hotKeys.IsRegistered(kF8));
    EXPECT_FALSE(registry.Has(kUser, kKey, "HotKeyChangeNow"));
}

TEST_F(HotKeyChoice, ChosenAgainWhileOpenLeavesTheOpenDialogAlone) {
    TFormMain& form = Start();
    hotKeyDialog.whileOpen = [&] { ChooseHotKeys(form); };
    ChooseHotKeys(form);
    EXPECT_EQ(hotKeyDialog.shown.size(), 1u);
    EXPECT_TRUE(hotKeys.IsRegistered(kF8));
    hotKeyDialog.whileOpen = {};
    ChooseHotKeys(form);  // and it opens again once closed
    EXPECT_EQ(hotKeyDialog.shown.size(), 2u);
}

TEST_F(HotKeyChoice, AnActionMayHaveNoKey) {
    TFormMain& form = Start();
    hotKeyDialog.answers = {{HotKey{}, kF8, HotKey{}}};
    ChooseHotKeys(form);
    EXPECT_FALSE(hotKeys.IsRegistered(kF7));
    EXPECT_EQ(registry.GetDword(kUser, kKey, "HotKeyChangeOnOff"), 0u);
    EXPECT_TRUE(Has(Captions(form), "Change &on/off"));
    window.reset();
    Start();
    EXPECT_FALSE(hotKeys.IsRegistered(kF7));
    EXPECT_TRUE(hotKeys.IsRegistered(kF8));
}

TEST_F(HotKeyChoice, OneKeyForTwoActionsOrATypingKeyAloneIsRefusedWithTheReason) {
    TFormMain& form = Start();
    hotKeyDialog.answers = {{kCtrlAltF8, kCtrlAltF8, HotKey{}},
                            {kF7, HotKey{kModifierShift, 'P'}, HotKey{}},
                            {kF7, kF8, HotKey{kModifierControl, 'P'}}};
    ChooseHotKeys(form);
    EXPECT_EQ(hotKeyDialog.refusals,
              (std::vector<std::string>{"Ctrl+Alt+F8 is chosen for two actions: keep it for one only.",
                                        "Shift+P alone would take this key from every program: add Ctrl or Alt."}));
    EXPECT_EQ(registry.GetDword(kUser, kKey, "HotKeyPrevious"), 0x250u);
}

TEST_F(HotKeyChoice, AKeyAnotherProgramHoldsIsToldNamingTheKeyChosen) {
    hotKeys.refusedCombinations = {kCtrlAltF8};
    TFormMain& form = Start();
    EXPECT_EQ(form.NotifyIcon.BalloonText(), "");
    hotKeyDialog.answers = {{kF7, kCtrlAltF8, HotKey{}}};
    ChooseHotKeys(form);
    EXPECT_EQ(form.NotifyIcon.BalloonTitle(), "Hot key unavailable");
    EXPECT_EQ(form.NotifyIcon.BalloonText(), "Another program uses the Ctrl+Alt+F8 key. The menu of Orvane's icon "
                                             "does the same: \"Change now (Ctrl+Alt+F8)\".");
    // Kept as chosen: the key may be free at the next start.
    EXPECT_EQ(registry.GetDword(kUser, kKey, "HotKeyChangeNow"), 0x377u);
}

TEST_F(HotKeyChoice, AStoredValueThatIsNoKeyGivesTheUsualKey) {
    registry.PutDword(kUser, kKey, "HotKeyChangeNow", 0xFFFF);
    registry.PutString(kUser, kKey, "HotKeyPrevious", "Ctrl+P");
    TFormMain& form = Start();
    EXPECT_TRUE(hotKeys.IsRegistered(kF8));
    EXPECT_EQ(form.ActionCaption(kActionPrevious), "&Previous wallpaper");
}

// Keys stored the same for two actions: the first keeps it, the later ones
// have none, so that F8 changes the wallpaper rather than also toggling the
// timer.
TEST_F(HotKeyChoice, StoredKeysThatCollideLeaveTheLaterActionsWithoutAKey) {
    for (const char* name : {"HotKeyChangeOnOff", "HotKeyChangeNow", "HotKeyPrevious"})
        registry.PutDword(kUser, kKey, name, uint32_t(StoredHotKey(kF8)));
    const std::string picture = WritePicture("a.bmp", 300, 300, 0);
    TFormMain& form = Start();
    EXPECT_EQ(KeyOf(kActionChangeOnOff), kF8);
    EXPECT_TRUE(KeyOf(kActionChangeNow).IsNone());
    EXPECT_TRUE(KeyOf(kActionPrevious).IsNone());
    EXPECT_EQ(hotKeys.registered.size(), 1u);
    const std::vector<std::string> captions = Captions(form);
    EXPECT_TRUE(Has(captions, "Change &on/off (F8)"));
    EXPECT_TRUE(Has(captions, "&Change now"));
    EXPECT_TRUE(form.NotifyIcon.BalloonText().empty());

    registry.PutDword(kUser, kKey, "HotKeyChangeOnOff", uint32_t(StoredHotKey(kF7)));
    registry.PutDword(kUser, kKey, "HotKeyPrevious", uint32_t(StoredHotKey(kF7)));
    Start();
    EXPECT_EQ(KeyOf(kActionChangeOnOff), kF7);
    EXPECT_EQ(KeyOf(kActionChangeNow), kF8);
    EXPECT_TRUE(KeyOf(kActionPrevious).IsNone());
}

// Windows keeps F12 for debuggers whatever the modifier keys: the dialog
// refuses it in either language, and F11 beside it is taken.
struct KeptKeyCase {
    HotKey key;
    uint16_t language;
    std::string refusal;  // empty: taken
};

class KeptKeys : public HotKeyChoice, public ::testing::WithParamInterface<KeptKeyCase> {};

TEST_P(KeptKeys, AreRefusedWithTheReasonInTheLanguage) {
    system.userDefaultLanguage = GetParam().language;
    TFormMain& form = Start();
    hotKeyDialog.answers = {{kF7, GetParam().key, HotKey{}}};
    ChooseHotKeys(form);
    if (GetParam().refusal.empty()) {
        EXPECT_TRUE(hotKeyDialog.refusals.empty());
        EXPECT_TRUE(hotKeys.IsRegistered(GetParam().key));
    } else {
        EXPECT_EQ(hotKeyDialog.refusals, std::vector<std::string>{GetParam().refusal});
        EXPECT_FALSE(hotKeys.IsRegistered(GetParam().key));
        EXPECT_TRUE(hotKeys.IsRegistered(kF8));  // cancelled: the keys as they were
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeptKeys,
    ::testing::Values(KeptKeyCase{kF12, 0x0409, "F12: Windows keeps F12 for debuggers. Choose another key."},
                      KeptKeyCase{kF12, 0x040C, "F12 : Windows réserve F12 aux débogueurs. Choisissez une autre touche."},
                      KeptKeyCase{{kModifierControl | kModifierAlt, kVirtualKeyF12}, 0x0409,
                                  "Ctrl+Alt+F12: Windows keeps F12 for debuggers. Choose another key."},
                      KeptKeyCase{{kModifierShift, kVirtualKeyF12}, 0x040C,
                                  "Maj+F12 : Windows réserve F12 aux débogueurs. Choisissez une autre touche."},
                      KeptKeyCase{{kModifierWin, kVirtualKeyF12}, 0x0409,
                                  "Win+F12: Windows keeps F12 for debuggers. Choose another key."},
                      KeptKeyCase{{0, 0x7A}, 0x0409, ""},
                      KeptKeyCase{{kModifierControl, 0x7A}, 0x040C, ""}),
    [](const ::testing::TestParamInfo<KeptKeyCase>& info) { return "Case" + std::to_string(info.index); });

// F12 stored by an older copy is never registered: the action has its
// usual key back, or none when it has none by default.
TEST_F(HotKeyChoice, AStoredF12GivesTheUsualKey) {
    registry.PutDword(kUser, kKey, "HotKeyChangeNow", uint32_t(StoredHotKey(kF12)));
    registry.PutDword(kUser, kKey, "HotKeyPrevious", uint32_t(StoredHotKey({kModifierControl, kVirtualKeyF12})));
    TFormMain& form = Start();
    EXPECT_EQ(KeyOf(kActionChangeNow), kF8);
    EXPECT_TRUE(KeyOf(kActionPrevious).IsNone());
    EXPECT_TRUE(hotKeys.IsRegistered(kF8));
    EXPECT_FALSE(hotKeys.IsRegistered(kF12));
    EXPECT_FALSE(hotKeys.IsRegistered({kModifierControl, kVirtualKeyF12}));
    EXPECT_EQ(hotKeys.registered.size(), 2u);
    EXPECT_EQ(form.ActionCaption(kActionPrevious), "&Previous wallpaper");
}

}  // namespace
}  // namespace orvane
