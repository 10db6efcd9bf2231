#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/six_pictures_fixture.h"

namespace orvane {
namespace {

// The random changes take the collection as a shuffled cycle, kept beside
// the wallpaper file across starts.
class ChangeCycle : public SixPicturesTest {
protected:
    std::string CycleFile() const { return system.localAppDataFolder + "\\Orvane\\PictureCycle.txt"; }
};

TEST_F(ChangeCycle, SixChangesOverSixPicturesShowEachOnce) {
    TFormMain& form = Start();
    EXPECT_EQ(Distinct(Changes(form, 6)), Distinct(pictures));
    EXPECT_EQ(Distinct(Changes(form, 6)), Distinct(pictures));
}

TEST_F(ChangeCycle, GoesOnWhereItWasAfterARestart) {
    std::vector<std::string> shown = Changes(Start(), 4);
    window.reset();
    system.clockTicks = 987654;  // another seed
    for (const std::string& path : Changes(Start(), 2)) shown.push_back(path);
    EXPECT_EQ(Distinct(shown), Distinct(pictures));
}

TEST_F(ChangeCycle, ADamagedCycleFileMeansANewCycleWithoutAWord) {
    Changes(Start(), 3);
    window.reset();
    ReplaceFileContent(CycleFile(), std::vector<uint8_t>{'x', '\n', 0xFF});
    TFormMain& form = Start();
    const auto shown = Changes(form, 6);
    EXPECT_EQ(Distinct(shown), Distinct(pictures));
    EXPECT_TRUE(dialogs.errors.empty());
}

// The user is told nothing, but the log keeps why the cycle started over;
// a first start, without any cycle file, is nothing to write.
TEST_F(ChangeCycle, ACycleFileThatCannotBeReadIsWrittenToTheLog) {
    Changes(Start(), 3);
    window.reset();
    EXPECT_TRUE(log.lines.empty());
    ReplaceFileContent(CycleFile(), {});
    std::filesystem::resize_file(CycleFile(), uintmax_t(64) << 20);  // a hole, larger than any cycle
    Start();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("Could not read the picture cycle, a new one starts: ", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find("PictureCycle.txt"), std::string::npos) << log.lines[0];
}

TEST_F(ChangeCycle, PicturesAddedMidCycleJoinItAndANewFolderStartsAnother) {
    TFormMain& form = Start();
    std::vector<std::string> shown = Changes(form, 3);
    const std::string added = WritePicture("g.bmp", 64, 48, MakeColor(1, 2, 3));
    form.DiscMonitorChange();
    for (const std::string& path : Changes(form, 4)) shown.push_back(path);
    std::set<std::string> all = Distinct(pictures);
    all.insert(added);
    EXPECT_EQ(Distinct(shown), all);

    const std::string other = (temporary / "other").string();
    files.AddFolder(other);
    std::vector<std::string> others;
    for (int i = 0; i < 3; ++i)
        others.push_back(WritePicture("o" + std::to_string(i) + ".bmp", 64, 48, MakeColor(9, 9, uint8_t(i)), other));
    form.ComboBoxImageFolder.SetText(other);
    form.ComboBoxImageFolderExit();
    ASSERT_EQ(CollectionPictures(form).size(), 3u);
    EXPECT_EQ(Distinct(Changes(form, 3)), Distinct(others));
}

TEST_F(ChangeCycle, TwoMonitorsTakeTheirPicturesFromIt) {
    system.UseTwoMonitorsSideBySide(320, 200);
    system.screenWidth = 320;
    system.screenHeight = 200;
    TFormMain& form = Start();
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        PressHotKey(form, kActionChangeNow);
        ASSERT_EQ(MonitorPictures().size(), 2u);
        for (const MonitorPicture& entry : MonitorPictures()) shown.push_back(entry.picture);
    }
    EXPECT_EQ(Distinct(shown), Distinct(pictures));
}

}  // namespace
}  // namespace orvane
