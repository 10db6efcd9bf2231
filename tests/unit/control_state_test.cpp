#include <gtest/gtest.h>

#include "ui/control.h"

namespace orvane {
namespace {

// Two radio buttons of one group and a check box, each counting its
// handler's runs.
struct Controls {
    Controls() {
        for (RadioButton* radio : {&first, &second}) {
            group.push_back(radio);
            radio->JoinGroup(&group);
        }
        first.OnClick = [this] { ++firstClicks; };
        second.OnClick = [this] { ++secondClicks; };
        box.OnClick = [this] { ++boxClicks; };
    }
    std::vector<RadioButton*> group;
    RadioButton first{"First", nullptr, {}, 0, true};
    RadioButton second{"Second", nullptr, {}, 1, false};
    CheckBox box{"Box", nullptr, {}, 2, false};
    int firstClicks = 0;
    int secondClicks = 0;
    int boxClicks = 0;
};

TEST(ControlState, AQuietStateChecksWithinTheGroupWithoutRunningAHandler) {
    Controls controls;
    controls.second.SetCheckedQuietly(true);
    controls.box.SetCheckedQuietly(true);
    EXPECT_TRUE(controls.second.Checked());
    EXPECT_FALSE(controls.first.Checked());
    EXPECT_TRUE(controls.box.Checked());
    EXPECT_EQ(controls.firstClicks + controls.secondClicks + controls.boxClicks, 0);
}

TEST(ControlState, TheUsersRouteStillRunsTheHandlerOfTheCheckedControl) {
    Controls controls;
    controls.second.SetChecked(true);
    controls.box.SetChecked(true);
    EXPECT_FALSE(controls.first.Checked());
    EXPECT_EQ(controls.firstClicks, 0);
    EXPECT_EQ(controls.secondClicks, 1);
    EXPECT_EQ(controls.boxClicks, 1);
}

}  // namespace
}  // namespace orvane
