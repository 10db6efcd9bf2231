// The table of the stored options against the names and types users have
// their settings stored under today: a control renamed, or a row moved,
// must not change what the settings key holds or the order a start names
// the wrong-typed values in.

#include <map>
#include <string>
#include <vector>

#include "hot_keys/hot_key_names.h"
#include "support/main_window_fixture.h"

namespace orvane {
namespace {

struct StoredName {
    std::string name;
    StoredType type;
    bool operator==(const StoredName&) const = default;
};

void PrintTo(const StoredName& stored, std::ostream* out) {
    const char* const types[] = {"flag", "number", "text", "strings"};
    *out << stored.name << " (" << types[int(stored.type)] << ")";
}

// The names read at start-up, in their order, as the settings users have
// hold them.
std::vector<StoredName> NamesStoredToday() {
    using enum StoredType;
    std::vector<StoredName> names = {
        {"ImagesDir", Text},
        {"ImagePath", Text},
        {"IconTextColor", Number},
        {"IconBackgroundColor", Number},
        {"WindowPlaces", Text},
        {"HotKeyChangeOnOff", Number},
        {"HotKeyChangeNow", Number},
        {"HotKeyPrevious", Number},
        {"SamePictureOnEveryMonitor", Flag},
        {"CheckBoxDisableThumbnail", Flag},
        {"CheckBoxAuto", Flag},
        {"CheckBoxShrinkToScreen", Flag},
        {"CheckBoxEnlargeToScreen", Flag},
        {"CheckBoxHQStretch", Flag},
        {"CheckBoxNoBorders", Flag},
        {"RadioButtonIconTransparency", Flag},
        {"CheckBoxChangeAtStartup", Flag},
        {"CheckBoxChangeOnTimer", Flag},
        {"EditMinutes", Number},
    };
    names.push_back({"CheckBoxIncSubFolders", Flag});
    names.push_back({"CheckBoxNotOnBattery", Flag});
    names.push_back({"CheckBoxFitScreenShape", Flag});
    names.push_back({"MoreImageFolders", Strings});
    for (int index = 9; index >= 0; --index) names.push_back({"ComboBoxImageFolder" + std::to_string(index), Text});
    return names;
}

class StoredOptions : public MainWindowTest {};

TEST_F(StoredOptions, HaveTheNamesAndTypesTheSettingsAreStoredUnderToday) {
    TFormMain form(services);
    std::vector<StoredName> table;
    for (const StoredOption& option : form.StoredOptions()) {
        table.push_back({option.name, option.type});
        if (option.byDefault) {
            EXPECT_EQ(TypeOf(*option.byDefault), option.type) << option.name;
        }
    }
    EXPECT_EQ(table, NamesStoredToday());
}

// What a window that never stored an option holds is the table's default.
TEST_F(StoredOptions, AStartWithNothingStoredHoldsEachDefault) {
    registry.PutString(kUser, kKey, "Unrelated", "");
    TFormMain& form = Start();
    for (const StoredOption& option : form.StoredOptions())
        if (option.byDefault) {
            EXPECT_EQ(option.inForce(), option.byDefault) << option.name;
        }
}

// Each value stored fills what its row says, and the window holds it.
TEST_F(StoredOptions, AStartTakesEachStoredValueUnderItsName) {
    const std::map<std::string, SettingValue> stored = {
        {"ImagesDir", std::string("D:\\Elsewhere")},
        {"ImagePath", std::string("D:\\Elsewhere\\p.jpg")},
        {"IconTextColor", int32_t(0x123456)},
        {"IconBackgroundColor", int32_t(0x654321)},
        {"HotKeyChangeOnOff", StoredHotKey(HotKey{0, kVirtualKeyF8 + 2})},
        {"HotKeyChangeNow", StoredHotKey(HotKey{0, kVirtualKeyF8 + 3})},
        {"HotKeyPrevious", StoredHotKey(HotKey{0, kVirtualKeyF7 - 1})},
        {"SamePictureOnEveryMonitor", true},
        {"CheckBoxDisableThumbnail", true},
        {"CheckBoxAuto", false},
        {"CheckBoxShrinkToScreen", false},
        {"CheckBoxEnlargeToScreen", false},
        {"CheckBoxHQStretch", false},
        {"CheckBoxNoBorders", false},
        {"RadioButtonIconTransparency", false},
        {"CheckBoxChangeAtStartup", false},
        {"CheckBoxChangeOnTimer", false},
        {"EditMinutes", int32_t(45)},
        {"CheckBoxIncSubFolders", true},
        {"CheckBoxNotOnBattery", true},
    };
    for (const auto& [name, value] : stored) {
        if (const std::string* text = std::get_if<std::string>(&value))
            registry.PutString(kUser, kKey, name, *text);
        else
            registry.PutDword(kUser, kKey, name,
                              std::holds_alternative<bool>(value) ? uint32_t(std::get<bool>(value))
                                                                  : uint32_t(std::get<int32_t>(value)));
    }
    TFormMain& form = Start();
    EXPECT_TRUE(dialogs.errors.empty());
    for (const StoredOption& option : form.StoredOptions()) {
        const auto found = stored.find(option.name);
        if (found != stored.end()) {
            EXPECT_EQ(option.inForce(), found->second) << option.name;
        }
    }
}

struct ClickCase {
    const char* storedName;
    void (*click)(TFormMain&);
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.storedName; }

class EachClick : public StoredOptions, public ::testing::WithParamInterface<ClickCase> {};

// A click stores what the window holds under the name start-up reads.
TEST_P(EachClick, StoresTheOptionUnderItsStoredName) {
    TFormMain& form = Start();
    GetParam().click(form);
    const StoredOption* option = nullptr;
    for (const StoredOption& row : form.StoredOptions())
        if (row.name == GetParam().storedName) option = &row;
    ASSERT_NE(option, nullptr);
    ASSERT_TRUE(registry.Has(kUser, kKey, GetParam().storedName));
    const SettingValue held = *option->inForce();
    const uint32_t expected =
        std::holds_alternative<bool>(held) ? uint32_t(std::get<bool>(held)) : uint32_t(std::get<int32_t>(held));
    EXPECT_EQ(registry.GetDword(kUser, kKey, GetParam().storedName), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Options, EachClick,
    ::testing::Values(ClickCase{"CheckBoxDisableThumbnail", [](TFormMain& f) { f.CheckBoxDisableThumbnail.UserClick(); }},
                      ClickCase{"CheckBoxAuto", [](TFormMain& f) { f.CheckBoxAuto.UserClick(); }},
                      ClickCase{"CheckBoxShrinkToScreen", [](TFormMain& f) { f.CheckBoxShrinkToScreen.UserClick(); }},
                      ClickCase{"CheckBoxEnlargeToScreen", [](TFormMain& f) { f.CheckBoxEnlargeToScreen.UserClick(); }},
                      ClickCase{"CheckBoxHQStretch", [](TFormMain& f) { f.CheckBoxHQStretch.UserClick(); }},
                      ClickCase{"CheckBoxNoBorders", [](TFormMain& f) { f.CheckBoxNoBorders.UserClick(); }},
                      ClickCase{"RadioButtonIconTransparency", [](TFormMain& f) { f.RadioButtonAdaptativeColor.UserClick(); }},
                      ClickCase{"CheckBoxChangeAtStartup", [](TFormMain& f) { f.CheckBoxChangeAtStartup.UserClick(); }},
                      ClickCase{"CheckBoxChangeOnTimer", [](TFormMain& f) { f.CheckBoxChangeOnTimer.UserClick(); }},
                      ClickCase{"EditMinutes",
                                [](TFormMain& f) {
                                    f.EditMinutes.SetText("12");
                                    f.EditMinutesExit();
                                }},
                      ClickCase{"CheckBoxIncSubFolders", [](TFormMain& f) { f.CheckBoxIncSubFolders.UserClick(); }},
                      ClickCase{"CheckBoxNotOnBattery", [](TFormMain& f) { f.CheckBoxNotOnBattery.UserClick(); }}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.storedName); });

// The values of the wrong type go back through one opening of the key,
// however many there are.
TEST_F(StoredOptions, TheWrongTypedValuesAreStoredAgainThroughOneOpeningOfTheKey) {
    registry.PutString(kUser, kKey, "Unrelated", "");
    Start();
    const int first = registry.OpenCount();
    Start();
    const int opensWithNone = registry.OpenCount() - first;
    for (const char* name : {"CheckBoxAuto", "CheckBoxNoBorders", "EditMinutes", "HotKeyChangeNow", "ImagePath"})
        registry.PutBinary(kUser, kKey, name, {1, 0, 0, 0});
    const int before = registry.OpenCount();
    Start();
    EXPECT_EQ(registry.OpenCount() - before, opensWithNone + 1);
}

}  // namespace
}  // namespace orvane
