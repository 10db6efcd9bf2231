// A folder without pictures says so in the options window, beside Browse...:
// a first start without a Pictures folder (the Windows directory then) or
// with an empty one shows the window with that line rather than a bare
// "(0)".

#include <ostream>
#include <string>

#include "support/case_names.h"
#include "support/main_window_fixture.h"

namespace orvane {
namespace {

constexpr uint16_t kEnglish = 0x0409;
constexpr uint16_t kFrench = 0x040C;

struct FirstStartCase {
    const char* name;
    bool picturesFolderExists;
    bool pictureInPicturesFolder;
    bool pictureInWindowsDirectory;
    uint16_t language;
    const char* line;  // "": not shown
};

void PrintTo(const FirstStartCase& c, std::ostream* os) {
    *os << c.name << " -> " << ::testing::PrintToString(c.line);
}

class FirstStart : public MainWindowTest, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStart, SaysHowToChooseAFolderWhenTheFolderTakenHoldsNoPicture) {
    const FirstStartCase& c = GetParam();
    system.userDefaultLanguage = c.language;
    if (c.picturesFolderExists) files.AddFolder(system.picturesFolder);
    if (c.pictureInPicturesFolder) WritePicture("holiday.bmp", 300, 300, 0, system.picturesFolder);
    if (c.pictureInWindowsDirectory) WritePicture("system.bmp", 300, 300, 0);
    TFormMain& form = Start();
    EXPECT_TRUE(application.visible);
    EXPECT_EQ(form.LabelNoPictures.Visible(), *c.line != '\0');
    if (*c.line) {
        EXPECT_EQ(form.LabelNoPictures.Caption(), c.line);
    }
    // Said in the window the user sees, not at the tray icon.
    EXPECT_TRUE(form.NotifyIcon.BalloonText().empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstStart,
    ::testing::Values(
        FirstStartCase{"no Pictures folder, an empty Windows directory", false, false, false, kEnglish,
                       "No pictures in this folder:\nchoose one with Browse..."},
        FirstStartCase{"an empty Pictures folder", true, false, true, kEnglish, "No pictures in this folder:\nchoose one with Browse..."},
        FirstStartCase{"an empty Pictures folder in French", true, false, false, kFrench,
                       "Aucune image dans ce dossier :\nchoisissez-en un avec Parcourir..."},
        FirstStartCase{"no Pictures folder, a picture in the Windows directory", false, false, true, kEnglish, ""},
        FirstStartCase{"a picture in the Pictures folder", true, true, false, kEnglish, ""}),
    [](const ::testing::TestParamInfo<FirstStartCase>& info) { return test::CaseName(info.param.name); });

// The line follows the folder in force: gone once a folder with pictures
// is chosen, back for one without, gone again when pictures arrive.
TEST_F(MainWindowTest, TheNoPicturesLineFollowsTheFolderInForce) {
    TFormMain& form = Start();
    ASSERT_TRUE(form.LabelNoPictures.Visible());

    files.AddFolder("D:\\Photos");
    files.AddFile("D:\\Photos\\a.jpg");
    folderPicker.answer = "D:\\Photos";
    form.ButtonBrowseClick();
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), "Folder containing the wallpapers (1)");
    EXPECT_FALSE(form.LabelNoPictures.Visible());

    files.AddFolder("D:\\Empty");
    form.ComboBoxImageFolder.UserEdited("D:\\Empty");
    form.ComboBoxImageFolder.UserPressedEnter();
    EXPECT_EQ(ShownFolder(form), "D:\\Empty");
    EXPECT_TRUE(form.LabelNoPictures.Visible());

    files.AddFile("D:\\Empty\\b.jpg");
    form.DiscMonitorChange();
    EXPECT_FALSE(form.LabelNoPictures.Visible());
}

}  // namespace
}  // namespace orvane
