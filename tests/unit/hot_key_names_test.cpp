#include <gtest/gtest.h>

#include <string>

#include "hot_keys/hot_key_names.h"

namespace orvane {
namespace {

struct NamedCase {
    HotKey key;
    const char* english;
    const char* french;
};

class HotKeyNames : public ::testing::TestWithParam<NamedCase> {};

TEST_P(HotKeyNames, NameTheKeyAsItsCapsShowIt) {
    EXPECT_EQ(HotKeyName(GetParam().key, false), GetParam().english);
    EXPECT_EQ(HotKeyName(GetParam().key, true), GetParam().french);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HotKeyNames,
    ::testing::Values(NamedCase{{}, "", ""}, NamedCase{{0, 0x76}, "F7", "F7"}, NamedCase{{0, 0x87}, "F24", "F24"},
                      NamedCase{{kModifierControl | kModifierAlt, 0x77}, "Ctrl+Alt+F8", "Ctrl+Alt+F8"},
                      NamedCase{{kModifierShift | kModifierControl, 'W'}, "Ctrl+Shift+W", "Ctrl+Maj+W"},
                      NamedCase{{kModifierWin | kModifierAlt, '5'}, "Alt+Win+5", "Alt+Win+5"},
                      NamedCase{{kModifierControl, 0x25}, "Ctrl+Left", "Ctrl+Gauche"},
                      NamedCase{{kModifierAlt, 0x63}, "Alt+Num 3", "Alt+Num 3"},
                      NamedCase{{kModifierAlt, 0x20}, "Alt+Space", "Alt+Espace"},
                      NamedCase{{kModifierControl, 0xE7}, "Ctrl+Key 0xE7", "Ctrl+Touche 0xE7"}));

TEST(StoredHotKeys, AreModifiersAboveTheVirtualKey) {
    EXPECT_EQ(StoredHotKey({kModifierControl | kModifierAlt, 0x77}), 0x377);
    EXPECT_EQ(StoredHotKey({}), 0);
    EXPECT_EQ(StoredHotKey({kModifierAlt, 0}), 0);  // no key, whatever the modifiers
    for (const HotKey key : {HotKey{}, HotKey{0, 0x76}, HotKey{0xF, 0x41}, HotKey{kModifierShift, 0xFE}})
        EXPECT_EQ(HotKeyFromStored(StoredHotKey(key)), key);
}

TEST(StoredHotKeys, ValuesThatAreNoKeyAreRefused) {
    for (const int32_t value : {-1, 0x1FF, 0x1000 | 0x41, 0x100, int32_t(0x80000077)})
        EXPECT_EQ(HotKeyFromStored(value), std::nullopt) << value;
}

TEST(TypingKeys, AreTakenFromEveryProgramOnlyWithoutCtrlAltOrWin) {
    EXPECT_TRUE(TakesTypingKey({0, 'A'}));
    EXPECT_TRUE(TakesTypingKey({kModifierShift, '7'}));
    EXPECT_TRUE(TakesTypingKey({0, 0x20}));
    EXPECT_TRUE(TakesTypingKey({0, 0x2E}));
    EXPECT_FALSE(TakesTypingKey({kModifierControl, 'A'}));
    EXPECT_FALSE(TakesTypingKey({kModifierWin, 'A'}));
    EXPECT_FALSE(TakesTypingKey({0, 0x77}));  // F8 alone, as by default
    EXPECT_FALSE(TakesTypingKey({}));
}

}  // namespace
}  // namespace orvane
