// The window with "Pictures that fit the screen's shape": a portrait
// monitor beside a landscape one gets portrait pictures while the cycle has
// them; the sizes are kept beside the wallpaper file for the next start.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "desktop/monitor_pictures.h"
#include "support/main_window_fixture.h"

namespace orvane {
namespace {

class FitScreenShape : public MainWindowTest {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            wide.push_back(WritePicture("wide" + std::to_string(i) + ".bmp", 96, 54, MakeColor(10, uint8_t(60 * i), 90)));
            tall.push_back(WritePicture("tall" + std::to_string(i) + ".bmp", 54, 96, MakeColor(200, uint8_t(60 * i), 9)));
        }
        system.monitors = {Monitor{.id = "\\\\.\\DISPLAY1", .deviceName = "\\\\.\\DISPLAY1", .x = 0, .y = 0,
                                   .width = 1920, .height = 1080, .primary = true},
                           Monitor{.id = "\\\\.\\DISPLAY2", .deviceName = "\\\\.\\DISPLAY2", .x = 1920, .y = 0,
                                   .width = 1080, .height = 1920, .primary = false}};
        system.screenWidth = 3000;
        system.screenHeight = 1920;
    }
    // Each monitor's picture after a change by the "Change now" key.
    std::vector<std::string> Change(TFormMain& form) {
        PressHotKey(form, kActionChangeNow);
        std::vector<std::string> shown;
        for (const MonitorPicture& entry : MonitorPictures()) shown.push_back(entry.picture);
        return shown;
    }
    static bool Among(const std::string& picture, const std::vector<std::string>& pictures) {
        return std::find(pictures.begin(), pictures.end(), picture) != pictures.end();
    }
    std::vector<std::string> wide, tall;
};

TEST_F(FitScreenShape, EachMonitorGetsAPictureOfItsShapeThroughTheCycle) {
    registry.PutDword(kUser, kKey, "CheckBoxFitScreenShape", 1);
    TFormMain& form = Start();
    EXPECT_TRUE(form.CheckBoxFitScreenShape.Checked());
    EXPECT_EQ(form.PictureDimensions().size(), 6u);
    for (int change = 0; change < 3; ++change) {
        const std::vector<std::string> shown = Change(form);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_TRUE(Among(shown[0], wide)) << change << ": " << shown[0];
        EXPECT_TRUE(Among(shown[1], tall)) << change << ": " << shown[1];
    }
}

TEST_F(FitScreenShape, OffByDefaultTheCycleGoesAsBefore) {
    TFormMain& form = Start();
    EXPECT_FALSE(form.CheckBoxFitScreenShape.Checked());
    // Six pictures over three changes of two: the whole cycle, whatever
    // their shapes.
    std::set<std::string> shown;
    for (int change = 0; change < 3; ++change)
        for (const std::string& picture : Change(form)) shown.insert(picture);
    EXPECT_EQ(shown.size(), 6u);
}

TEST_F(FitScreenShape, TheClickStoresItAndTheSizesAreKeptForTheNextStart) {
    TFormMain& form = Start();
    EXPECT_TRUE(form.PictureDimensions().empty());  // off: nothing read
    form.CheckBoxFitScreenShape.UserClick();
    EXPECT_EQ(registry.GetDword(kUser, kKey, "CheckBoxFitScreenShape"), 1u);
    EXPECT_TRUE(std::filesystem::exists(form.PictureSizesFile()));
    window.reset();
    EXPECT_EQ(Start().PictureDimensions().size(), 6u);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace orvane
