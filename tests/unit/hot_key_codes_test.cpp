#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "support/case_names.h"
#include "hot_keys/hot_key_codes.h"

namespace orvane {
namespace {

// The codes are written out with the values of the system's headers
// (HOTKEYF_SHIFT 1, HOTKEYF_CONTROL 2, HOTKEYF_ALT 4, HOTKEYF_EXT 8 in the
// high byte; MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4, MOD_WIN 8), so that a
// constant of ours that drifts from them shows.
struct CodeCase {
    const char* name;
    HotKey key;
    uint16_t code;
};

const CodeCase kRoundTrips[] = {
    {"F8 alone", {0, 0x77}, 0x0077},
    {"Ctrl+Alt+F8", {0x2 | 0x1, 0x77}, 0x0677},
    {"Shift+F7", {0x4, 0x76}, 0x0176},
    {"Ctrl+Shift+Alt+P", {0x7, 'P'}, 0x0750},
    {"Page Up is extended", {0, 0x21}, 0x0821},
    {"Ctrl+Delete is extended", {0x2, 0x2E}, 0x0A2E},
    {"the keypad's divide is extended", {0, 0x6F}, 0x086F},
    {"the media play key is extended", {0x1, 0xB3}, 0x0CB3},
    {"the keypad's 9 is not", {0, 0x69}, 0x0069},
    {"no key", {0, 0}, 0x0000},
};

class HotKeyCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(HotKeyCodes, AKeyAndTheControlsCodeConvertBothWays) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(HotKeyControlCode(c.key), c.code);
    const HotKey back = HotKeyFromControlCode(c.code);
    EXPECT_EQ(back.modifiers, c.key.modifiers);
    EXPECT_EQ(back.virtualKey, c.key.virtualKey);
}

INSTANTIATE_TEST_SUITE_P(Keys, HotKeyCodes, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<CodeCase>& info) { return test::CaseName(info.param.name); });

TEST(HotKeyControlCode, ShowsAKeyWithTheWindowsKeyWithoutIt) {
    EXPECT_EQ(HotKeyControlCode(HotKey{0x8 | 0x2, 0x77}), 0x0277);
    EXPECT_EQ(HotKeyControlCode(HotKey{0x8, 0x21}), 0x0821);
}

TEST(HotKeyFromControlCode, ModifiersWithoutAKeyAreNoKey) {
    EXPECT_TRUE(HotKeyFromControlCode(0x0600).IsNone());
    EXPECT_EQ(HotKeyFromControlCode(0x0600).modifiers, 0u);
}

TEST(ChosenHotKey, KeepsTheWindowsKeyOfARowTheUserLeftAlone) {
    const HotKey winCtrlF8{0x8 | 0x2, 0x77};
    EXPECT_EQ(ChosenHotKey(winCtrlF8, HotKeyControlCode(winCtrlF8)), winCtrlF8);
}

TEST(ChosenHotKey, TakesWhatTheControlHoldsOnceTheRowChanged) {
    const HotKey winCtrlF8{0x8 | 0x2, 0x77};
    EXPECT_EQ(ChosenHotKey(winCtrlF8, 0x0476), (HotKey{0x1, 0x76}));
    EXPECT_TRUE(ChosenHotKey(winCtrlF8, 0x0000).IsNone());
    EXPECT_EQ(ChosenHotKey(HotKey{}, 0x0077), (HotKey{0, 0x77}));
}

}  // namespace
}  // namespace orvane
