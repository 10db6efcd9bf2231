// Access keys: a caption's "&" marks its key, and a text shown as written
// ("wood & fire") keeps its "&" by doubling it. Every button, check box,
// radio button and menu command has one, none twice in a window or menu.

#include <map>
#include <string>
#include <vector>

#include "support/access_key_of.h"
#include "support/main_window_fixture.h"
#include "ui/access_keys.h"

namespace orvane {
namespace {

TEST(AccessKeys, LiteralCaptionsDoubleEachAmpersandAndReadBackAsWritten) {
    for (const std::string text : {"", "wood & fire", "&&", "R&D & co", "plain"})
        EXPECT_EQ(WithoutAccessKey(LiteralCaption(text)), text) << text;
    EXPECT_EQ(LiteralCaption("R&D"), "R&&D");
    EXPECT_EQ(WithoutAccessKey("Change &now (F8)"), "Change now (F8)");
    EXPECT_EQ(WithoutAccessKey("a && b"), "a & b");
}

void ExpectOneKeyEach(const std::vector<std::string>& captions, const std::string& where) {
    std::map<std::string, std::string> owners;
    for (const std::string& caption : captions) {
        const std::string key = AccessKeyOf(caption);
        EXPECT_FALSE(key.empty()) << where << ": no access key in " << caption;
        if (key.empty()) continue;
        const auto [at, added] = owners.emplace(key, caption);
        EXPECT_TRUE(added) << where << ": \"" << key << "\" for both " << at->second << " and " << caption;
    }
}

class AccessKeysOfTheWindow : public MainWindowTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(AccessKeysOfTheWindow, MarkEveryButtonAndBoxOnceAndEveryMenuCommandOnce) {
    system.userDefaultLanguage = GetParam();
    WritePicture("R&D.bmp", 300, 300, 0);
    TFormMain& form = Start();
    std::vector<std::string> window;
    for (const auto& control : form.form.Controls())
        if (control->Kind() == ControlKind::Button || control->Kind() == ControlKind::CheckBox ||
            control->Kind() == ControlKind::RadioButton || control->FocusControl())
            window.push_back(control->Caption());
    ExpectOneKeyEach(window, "window");

    std::vector<std::string> menu;
    for (const auto& item : form.PopupMenuTray.Items())
        if (item->caption != "-" && item->caption != "R&&D") menu.push_back(item->caption);
    ExpectOneKeyEach(menu, "menu");
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessKeysOfTheWindow, ::testing::Values(uint16_t(0x0409), uint16_t(0x040C)),
                         [](const ::testing::TestParamInfo<uint16_t>& info) {
                             return std::string(info.param == 0x040C ? "French" : "English");
                         });

}  // namespace
}  // namespace orvane
