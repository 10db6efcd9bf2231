#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/six_pictures_fixture.h"

namespace orvane {
namespace {

// "&Previous wallpaper" steps back through the wallpapers shown before,
// kept with the cycle across starts.
class PreviousWallpaper : public SixPicturesTest {
protected:
    MenuItem& PreviousItem(TFormMain& form) {
        for (const auto& item : form.PopupMenuTray.Items())
            if (item->caption == "&Previous wallpaper") return *item;
        throw std::runtime_error("no Previous item");
    }
    void Previous(TFormMain& form) {
        const auto& items = form.PopupMenuTray.Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->caption == "&Previous wallpaper") return form.PopupMenuTray.Choose(i);
    }
    std::vector<uint8_t> WallpaperBytes() const { return ReadWholeFile(WallpaperFile()); }
};

TEST_F(PreviousWallpaper, StepsBackThroughTheChangesAndTheFileComesBackAsItWas) {
    TFormMain& form = Start();
    std::vector<std::vector<uint8_t>> files;
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        shown.push_back(Changes(form, 1).front());
        files.push_back(WallpaperBytes());
    }
    EXPECT_TRUE(PreviousItem(form).enabled);
    for (int i = 2; i >= 0; --i) {
        Previous(form);
        EXPECT_EQ(ShownPicture(form), shown[size_t(i)]);
        EXPECT_EQ(WallpaperBytes(), files[size_t(i)]) << "step back to change " << i;
        EXPECT_EQ(registry.GetString(kUser, kKey, "ImagePath"), shown[size_t(i)]);
    }
    // The first wallpaper of all has nothing before it.
    EXPECT_FALSE(PreviousItem(form).enabled);
    Previous(form);
    EXPECT_EQ(ShownPicture(form), shown[0]);
}

TEST_F(PreviousWallpaper, AChangeAfterSteppingBackGoesOnWithTheCycle) {
    TFormMain& form = Start();
    std::vector<std::string> shown = Changes(form, 3);
    Previous(form);
    Previous(form);
    EXPECT_EQ(ShownPicture(form), shown[0]);
    // The rest of the cycle comes, each picture once.
    for (const std::string& path : Changes(form, 3)) shown.push_back(path);
    EXPECT_EQ(Distinct(shown), Distinct(pictures));
    // Previous goes back from there: to the picture stepped back to.
    Previous(form);
    EXPECT_EQ(ShownPicture(form), shown[4]);
    Previous(form);
    EXPECT_EQ(ShownPicture(form), shown[3]);
    Previous(form);
    EXPECT_EQ(ShownPicture(form), shown[0]);
}

TEST_F(PreviousWallpaper, PicturesGoneArePassedOver) {
    TFormMain& form = Start();
    const std::vector<std::string> shown = Changes(form, 3);
    files.Delete(shown[1]);
    form.DiscMonitorChange();
    Previous(form);
    EXPECT_EQ(ShownPicture(form), shown[0]);
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(PreviousWallpaper, PicturesChosenInTheMenuAndTheSameOneComposedAgainCountOnce) {
    TFormMain& form = Start();
    form.ChoosePicture(pictures[2]);
    form.ChoosePicture(pictures[4]);
    form.ChoosePicture(pictures[4]);       // the same wallpaper again
    form.SetWallpaper(pictures[4], true);  // composed anew for another screen, say
    Previous(form);
    EXPECT_EQ(ShownPicture(form), pictures[2]);
    EXPECT_FALSE(PreviousItem(form).enabled);
}

TEST_F(PreviousWallpaper, IsKeptAcrossStartsAndADamagedFileMeansNoHistory) {
    const std::vector<std::string> shown = Changes(Start(), 3);
    window.reset();
    system.clockTicks = 424242;
    TFormMain& form = Start();
    EXPECT_TRUE(PreviousItem(form).enabled);
    Previous(form);
    EXPECT_EQ(ShownPicture(form), shown[1]);
    window.reset();

    ReplaceFileContent(system.localAppDataFolder + "\\Orvane\\WallpaperHistory.txt",
                       std::vector<uint8_t>{'O', '\n', 0xFF});
    EXPECT_FALSE(PreviousItem(Start()).enabled);
    EXPECT_TRUE(dialogs.errors.empty());
}

// A history that cannot be saved (here a folder stands where its file
// goes) costs the user nothing to see; the log says what failed.
TEST_F(PreviousWallpaper, AHistoryThatCannotBeSavedIsWrittenToTheLog) {
    TFormMain& form = Start();
    std::filesystem::create_directories(system.localAppDataFolder + "\\Orvane\\WallpaperHistory.txt");
    Changes(form, 2);
    EXPECT_TRUE(dialogs.errors.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("Could not save the wallpaper history: ", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find("WallpaperHistory.txt"), std::string::npos) << log.lines[0];
}

TEST_F(PreviousWallpaper, TwoMonitorsGetTheirPicturesBackEachOnItsOwn) {
    system.UseTwoMonitorsSideBySide(320, 200);
    system.screenWidth = 320;
    system.screenHeight = 200;
    TFormMain& form = Start();
    Changes(form, 1);
    const std::vector<MonitorPicture> first = MonitorPictures();
    Changes(form, 1);
    ASSERT_NE(MonitorPictures(), first);
    Previous(form);
    EXPECT_EQ(MonitorPictures(), first);

    // A monitor whose picture is gone gets one from the cycle; the other
    // keeps its own.
    Changes(form, 1);
    files.Delete(first[1].picture);
    Previous(form);
    ASSERT_EQ(MonitorPictures().size(), 2u);
    EXPECT_EQ(MonitorPictures()[0].picture, first[0].picture);
    EXPECT_NE(MonitorPictures()[1].picture, first[1].picture);
    EXPECT_FALSE(MonitorPictures()[1].picture.empty());
}

TEST_F(PreviousWallpaper, HasAHotKeyOfTheUsersChoosingNamedInTheMenu) {
    registry.PutDword(kUser, kKey, "HotKeyPrevious", 0x325);  // Ctrl+Alt+Left
    TFormMain& form = Start();
    EXPECT_TRUE(hotKeys.IsRegistered(HotKey{kModifierControl | kModifierAlt, 0x25}));
    EXPECT_EQ(form.ActionCaption(kActionPrevious), "&Previous wallpaper (Ctrl+Alt+Left)");
    const std::vector<std::string> shown = Changes(form, 2);
    PressHotKey(form, kActionPrevious);
    EXPECT_EQ(ShownPicture(form), shown[0]);
}

}  // namespace
}  // namespace orvane
