// Tab goes through the options window as it reads, top to bottom and left
// to right, and the minutes field, without a caption of its own, gets the
// access key of the label that names it.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/access_key_of.h"
#include "support/main_window_fixture.h"
#include "ui/control_order.h"

namespace orvane {
namespace {

bool TakesFocus(const Control& control) {
    switch (control.Kind()) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::Edit:
    case ControlKind::ComboBox: return control.TabOrder() >= 0;
    default: return false;
    }
}

// The control that stands for `control` among the children of `parent`:
// itself or the group holding it; null when it is not inside `parent`.
const Control* UnitWithin(const Control* parent, const Control& control) {
    for (const Control* unit = &control; unit; unit = unit->Parent())
        if (unit->Parent() == parent) return unit;
    return nullptr;
}

// Whether `first` reads before `second`: a line higher up, or the same line
// (tops less than half the lower control apart) and further left.
bool ReadsBefore(const Bounds& first, const Bounds& second) {
    const int halfHeight = std::min(first.height, second.height) / 2;
    if (second.top - first.top >= halfHeight) return true;
    if (first.top - second.top >= halfHeight) return false;
    return first.left < second.left;
}

TEST(ReadingOrder, GoesDownLineByLineAndRightWithinALine) {
    struct Case {
        Bounds first, second;
        bool readsBefore;
    } cases[] = {
        {{10, 10, 50, 20}, {10, 40, 50, 20}, true},    // above
        {{10, 40, 50, 20}, {10, 10, 50, 20}, false},   // below
        {{10, 20, 50, 13}, {80, 16, 25, 21}, true},    // a box a little higher on the same line
        {{80, 16, 25, 21}, {10, 20, 50, 13}, false},
        {{100, 8, 130, 85}, {250, 12, 90, 25}, true},  // a tall group beside a button
        {{200, 100, 240, 110}, {8, 192, 180, 17}, true},  // a check box beside a group's foot
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadsBefore(c.first, c.second), c.readsBefore)
            << c.first.left << "," << c.first.top << " before " << c.second.left << "," << c.second.top;
}

class TabOrder : public MainWindowTest {};

TEST_F(TabOrder, FollowsTheLayoutTopToBottomAndLeftToRight) {
    TFormMain& form = Start();
    std::vector<const Control*> stops;
    for (const Control* control : CreationOrder(form.form.Controls()))
        if (TakesFocus(*control)) stops.push_back(control);
    // Within the window and within each group, the controls and groups Tab
    // reaches one after the other read in that order.
    for (const Control* parent : {static_cast<const Control*>(nullptr), static_cast<const Control*>(&form.GroupBoxImageDisplay),
                                  static_cast<const Control*>(&form.GroupBoxImageSize),
                                  static_cast<const Control*>(&form.GroupBoxImageChange),
                                  static_cast<const Control*>(&form.GroupBoxIconText),
                                  static_cast<const Control*>(&form.GroupBoxImageFolder)}) {
        std::vector<const Control*> units;
        for (const Control* stop : stops) {
            const Control* unit = UnitWithin(parent, *stop);
            if (unit && (units.empty() || units.back() != unit)) units.push_back(unit);
        }
        for (size_t i = 0; i + 1 < units.size(); ++i)
            EXPECT_TRUE(ReadsBefore(units[i]->Position(), units[i + 1]->Position()))
                << units[i]->Name() << " comes before " << units[i + 1]->Name();
    }

    std::vector<std::string> names;
    for (const Control* stop : stops) names.push_back(stop->Name());
    const std::vector<std::string> expected = {
        "RadioButtonCentered", "RadioButtonTiled", "CheckBoxAuto", "ButtonMinimize", "ButtonQuit", "ButtonHelp",
        "CheckBoxShrinkToScreen", "CheckBoxEnlargeToScreen", "CheckBoxHQStretch", "CheckBoxNoBorders",
        "CheckBoxDisableThumbnail", "CheckBoxChangeOnTimer", "EditMinutes", "CheckBoxChangeAtStartup",
        "CheckBoxNotOnBattery",
        "RadioButtonIconTransparency", "RadioButtonAdaptativeColor", "ButtonMoreFolders", "CheckBoxIncSubFolders",
        "ButtonBrowse",
        "ComboBoxImageFolder", "CheckBoxFitScreenShape"};
    EXPECT_EQ(names, expected);
}

// A static caption's access key takes the focus to the next control in the
// stacking order: the minutes field is named by the caption just before it,
// whose key no other control of the window has.
class CaptionsThatNameAField : public MainWindowTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(CaptionsThatNameAField, ComeRightBeforeTheirFieldWithAKeyOfTheirOwn) {
    system.userDefaultLanguage = GetParam();
    TFormMain& form = Start();
    const std::vector<Control*> order = CreationOrder(form.form.Controls());
    std::map<std::string, std::string> keys;  // lowered key -> caption
    for (const Control* control : order)
        if (TakesFocus(*control) || control->FocusControl())
            keys.emplace(AccessKeyOf(control->Caption()), control->Name());
    for (const Control* field : {static_cast<const Control*>(&form.EditMinutes)}) {
        const auto at = std::find(order.begin(), order.end(), field);
        ASSERT_NE(at, order.begin());
        const Control& caption = **(at - 1);
        EXPECT_EQ(caption.FocusControl(), field) << field->Name() << " comes after " << caption.Name();
        const std::string key = AccessKeyOf(caption.Caption());
        EXPECT_FALSE(key.empty()) << caption.Name() << ": " << caption.Caption();
        EXPECT_EQ(keys[key], caption.Name()) << "\"" << key << "\" of " << caption.Caption();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionsThatNameAField, ::testing::Values(uint16_t(0x0409), uint16_t(0x040C)),
                         [](const ::testing::TestParamInfo<uint16_t>& info) {
                             return std::string(info.param == 0x040C ? "French" : "English");
                         });

}  // namespace
}  // namespace orvane
