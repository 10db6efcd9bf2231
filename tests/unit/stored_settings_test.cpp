// Start-up with settings that are not what the program wrote: wrong types,
// numbers out of range, overlong texts, a key that cannot be written. A bad
// value is reported by name and skipped; the program always ends up fully
// started, its tray icon shown and its hot keys registered.

#include <ostream>
#include <string>
#include <vector>

#include "support/main_window_fixture.h"
#include "hot_keys/hot_key_names.h"

namespace orvane {
namespace {

class StoredSettings : public MainWindowTest {
protected:
    void ExpectFullyStarted(const TFormMain& form) {
        EXPECT_TRUE(form.NotifyIcon.Active());
        EXPECT_TRUE(hotKeys.IsRegistered(kVirtualKeyF7));
        EXPECT_TRUE(hotKeys.IsRegistered(kVirtualKeyF8));
        EXPECT_FALSE(application.visible);
        EXPECT_TRUE(form.DiscMonitor.Active());
        EXPECT_FALSE(form.GroupBoxImageFolder.Caption().empty());
    }
};

enum class WrongType { Dword, String, Binary };

struct WrongTypeCase {
    const char* name;
    WrongType storedAs;
};

std::string WrongTypeCaseName(const ::testing::TestParamInfo<WrongTypeCase>& info) {
    const char* const types[] = {"Dword", "String", "Binary"};
    return std::string(info.param.name) + "As" + types[int(info.param.storedAs)];
}

void PrintTo(const WrongTypeCase& c, std::ostream* os) {
    const char* const types[] = {"a DWORD", "a string", "binary"};
    *os << c.name << " stored as " << types[int(c.storedAs)];
}

class WrongTypedSetting : public StoredSettings, public ::testing::WithParamInterface<WrongTypeCase> {};

TEST_P(WrongTypedSetting, IsReportedByNameAndSkippedWhileTheRestIsRestored) {
    const WrongTypeCase& c = GetParam();
    switch (c.storedAs) {
        case WrongType::Dword: registry.PutDword(kUser, kKey, c.name, 5); break;
        case WrongType::String: registry.PutString(kUser, kKey, c.name, "1"); break;
        case WrongType::Binary: registry.PutBinary(kUser, kKey, c.name, {1, 0, 0, 0}); break;
    }
    // A value read after every other one: restored all the same.
    const bool historyIsBad = std::string(c.name).rfind("ComboBoxImageFolder", 0) == 0;
    if (!historyIsBad) registry.PutString(kUser, kKey, "ComboBoxImageFolder0", "D:\\Kept");

    TFormMain& form = Start();
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_NE(dialogs.errors[0].find(std::string("'") + c.name + "'"), std::string::npos) << dialogs.errors[0];
    ExpectFullyStarted(form);
    if (!historyIsBad) {
        EXPECT_EQ(form.ComboBoxImageFolder.Items().front(), "D:\\Kept");
    }
    EXPECT_EQ(ShownFolder(form), windowsDir);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrongTypedSetting,
    ::testing::Values(WrongTypeCase{"ImagesDir", WrongType::Dword}, WrongTypeCase{"ImagesDir", WrongType::Binary},
                      WrongTypeCase{"ImagePath", WrongType::Dword}, WrongTypeCase{"IconTextColor", WrongType::String},
                      WrongTypeCase{"IconBackgroundColor", WrongType::Binary},
                      WrongTypeCase{"CheckBoxDisableThumbnail", WrongType::String},
                      WrongTypeCase{"CheckBoxAuto", WrongType::String},
                      WrongTypeCase{"CheckBoxShrinkToScreen", WrongType::String},
                      WrongTypeCase{"CheckBoxEnlargeToScreen", WrongType::Binary},
                      WrongTypeCase{"CheckBoxHQStretch", WrongType::String},
                      WrongTypeCase{"CheckBoxNoBorders", WrongType::String},
                      WrongTypeCase{"RadioButtonIconTransparency", WrongType::String},
                      WrongTypeCase{"CheckBoxChangeAtStartup", WrongType::String},
                      WrongTypeCase{"CheckBoxChangeOnTimer", WrongType::String},
                      WrongTypeCase{"EditMinutes", WrongType::String}, WrongTypeCase{"EditMinutes", WrongType::Binary},
                      WrongTypeCase{"CheckBoxIncSubFolders", WrongType::String},
                      WrongTypeCase{"ComboBoxImageFolder0", WrongType::Dword},
                      WrongTypeCase{"ComboBoxImageFolder9", WrongType::Binary}),
    WrongTypeCaseName);

// Several values of the wrong type: one box names them all, and each is
// stored again as the program took it, so that the next start says nothing.
TEST_F(StoredSettings, WrongTypedValuesAreNamedInOneBoxAndStoredAgainWithTheirDefaults) {
    registry.PutString(kUser, kKey, "EditMinutes", "45");
    registry.PutString(kUser, kKey, "CheckBoxNoBorders", "0");
    registry.PutDword(kUser, kKey, "ImagesDir", 3);
    registry.PutString(kUser, kKey, "HotKeyChangeNow", "F9");
    registry.PutDword(kUser, kKey, "ComboBoxImageFolder0", 1);
    registry.PutString(kUser, kKey, "ComboBoxImageFolder1", "D:\\Kept");

    TFormMain& form = Start();
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0],
              "These settings were stored with the wrong type; they take their default value again:\n"
              "'ImagesDir'\n'HotKeyChangeNow'\n'CheckBoxNoBorders'\n'EditMinutes'\n'ComboBoxImageFolder0'");
    ExpectFullyStarted(form);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "EditMinutes"), 30u);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "CheckBoxNoBorders"), 1u);
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagesDir"), windowsDir);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "HotKeyChangeNow"), uint32_t(StoredHotKey(HotKey{0, kVirtualKeyF8})));
    EXPECT_FALSE(registry.Has(kUser, kKey, "ComboBoxImageFolder0"));
    EXPECT_EQ(registry.GetString(kUser, kKey, "ComboBoxImageFolder1"), "D:\\Kept");

    dialogs.errors.clear();
    Start();
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(StoredSettings, TheWrongTypeBoxIsInFrenchForAFrenchUser) {
    system.userDefaultLanguage = 0x040C;
    registry.PutString(kUser, kKey, "CheckBoxAuto", "1");
    Start();
    EXPECT_EQ(dialogs.errors, (std::vector<std::string>{
                                  "Ces réglages n'avaient pas le bon type ; ils reprennent leur valeur par défaut :\n"
                                  "'CheckBoxAuto'"}));
}

TEST_F(StoredSettings, NumbersOutOfRangeAreTakenWithoutAComplaint) {
    registry.PutDword(kUser, kKey, "IconTextColor", 0xFFFFFFFF);
    registry.PutDword(kUser, kKey, "IconBackgroundColor", 0x80000000);
    for (const char* name : {"CheckBoxDisableThumbnail", "CheckBoxAuto", "CheckBoxShrinkToScreen",
                             "CheckBoxEnlargeToScreen", "CheckBoxHQStretch", "CheckBoxNoBorders",
                             "CheckBoxChangeAtStartup", "CheckBoxChangeOnTimer"})
        registry.PutDword(kUser, kKey, name, 0x80000000);
    registry.PutDword(kUser, kKey, "RadioButtonIconTransparency", 0xFFFFFFFF);
    registry.PutDword(kUser, kKey, "EditMinutes", 0x80000000);

    TFormMain& form = Start();
    EXPECT_TRUE(dialogs.errors.empty());
    ExpectFullyStarted(form);
    EXPECT_EQ(form.state.iconTextColor, 0xFFFFFFFFu);
    EXPECT_TRUE(form.CheckBoxHQStretch.Checked());
    EXPECT_TRUE(form.RadioButtonIconTransparency.Checked());
    EXPECT_EQ(form.EditMinutes.Text(), "1");
    EXPECT_EQ(form.TimerChangeWallPaper.Interval(), 60000u);
}

TEST_F(StoredSettings, OverlongTextsAreTakenAsTheyAre) {
    const std::string longFolder = "D:\\" + std::string(100 * 1024, 'f');
    registry.PutString(kUser, kKey, "ImagesDir", longFolder);
    registry.PutString(kUser, kKey, "ImagePath", longFolder + "\\p.jpg");
    for (int i = 0; i < 10; ++i)
        registry.PutString(kUser, kKey, "ComboBoxImageFolder" + std::to_string(i), longFolder + std::to_string(i));

    TFormMain& form = Start();
    EXPECT_TRUE(dialogs.errors.empty());
    ExpectFullyStarted(form);
    EXPECT_EQ(ShownFolder(form), longFolder);  // kept, though not there
    EXPECT_EQ(ShownPicture(form), longFolder + "\\p.jpg");
    EXPECT_EQ(form.ComboBoxImageFolder.Items().size(), 10u);

    files.AddFolder(longFolder);
    files.AddFile(longFolder + "\\a.jpg");
    Start();
    EXPECT_EQ(ShownFolder(*window), longFolder);
    EXPECT_EQ(CollectionPictures(*window), (std::vector<std::string>{longFolder + "\\a.jpg"}));
}

TEST_F(StoredSettings, AKeyThatCannotBeWrittenIsReportedAndStartUpCompletes) {
    registry.PutDword(kUser, kKey, "EditMinutes", 45);
    registry.MakeReadOnly(kUser, kKey);
    TFormMain& form = Start();
    ASSERT_FALSE(dialogs.errors.empty());
    EXPECT_NE(dialogs.errors[0].find("'CheckBoxChangeOnTimer'"), std::string::npos) << dialogs.errors[0];
    ExpectFullyStarted(form);
    EXPECT_EQ(form.EditMinutes.Text(), "45");
}

TEST_F(StoredSettings, AKeyThatCannotBeOpenedIsReportedAndStartUpCompletesWithTheDefaults) {
    registry.MakeUnopenable(kUser, kKey);
    TFormMain& form = Start();
    ASSERT_FALSE(dialogs.errors.empty());
    EXPECT_NE(dialogs.errors[0].find(kKey), std::string::npos) << dialogs.errors[0];
    ExpectFullyStarted(form);
    EXPECT_TRUE(form.CheckBoxChangeOnTimer.Checked());
}

}  // namespace
}  // namespace orvane
