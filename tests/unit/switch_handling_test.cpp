// The running copy and the switch of a later start: each does what its menu
// item, key or button does, and the answer says when it cannot.

#include <filesystem>
#include <string>
#include <vector>

#include "app/commands/switch_handling.h"
#include "support/six_pictures_fixture.h"

namespace orvane {
namespace {

class SwitchHandling : public SixPicturesTest {
protected:
    // As the window takes a request: the answer, then the work when done.
    CommandAnswer Receive(TFormMain& form, Switch command) {
        const CommandAnswer answer = AnswerToSwitch(form, command);
        if (answer == CommandAnswer::Done) CarryOutSwitch(form, command);
        return answer;
    }
};

TEST_F(SwitchHandling, NextChangesTheWallpaperLikeChangeNowEvenWithTheAutomaticChangeOff) {
    TFormMain& form = Start();
    form.ToggleChangeOnTimer();
    EXPECT_EQ(Receive(form, Switch::Next), CommandAnswer::Done);
    const std::string first = ShownPicture(form);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(Receive(form, Switch::Next), CommandAnswer::Done);
    EXPECT_NE(ShownPicture(form), first);
}

TEST_F(SwitchHandling, PreviousBringsBackTheWallpaperBeforeAndIsRefusedWithNoneLeft) {
    TFormMain& form = Start();
    EXPECT_EQ(Receive(form, Switch::Previous), CommandAnswer::NoPreviousWallpaper);
    const std::string first = Changes(form, 1).front();
    const std::vector<uint8_t> firstFile = ReadWholeFile(WallpaperFile());
    Changes(form, 1);
    EXPECT_EQ(Receive(form, Switch::Previous), CommandAnswer::Done);
    EXPECT_EQ(ShownPicture(form), first);
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), firstFile);
    EXPECT_EQ(Receive(form, Switch::Previous), CommandAnswer::NoPreviousWallpaper);
    EXPECT_EQ(ShownPicture(form), first);
}

TEST_F(SwitchHandling, PreviousIsRefusedWhenTheWallpapersBeforeAreAllGone) {
    TFormMain& form = Start();
    const std::string first = Changes(form, 1).front();
    Changes(form, 1);
    files.Delete(first);
    form.DiscMonitorChange();
    const std::string shown = ShownPicture(form);
    EXPECT_EQ(Receive(form, Switch::Previous), CommandAnswer::NoPreviousWallpaper);
    EXPECT_EQ(ShownPicture(form), shown);
}

TEST_F(SwitchHandling, NothingChangesWhileABoxIsOpen) {
    TFormMain& form = Start();
    Changes(form, 2);
    const std::string shown = ShownPicture(form);
    std::vector<CommandAnswer> answers;
    dialogs.whileOpen = [&] {
        answers.push_back(Receive(form, Switch::Next));
        answers.push_back(Receive(form, Switch::Previous));
    };
    dialogs.ShowMessage("a box of the program's");
    EXPECT_EQ(answers, (std::vector<CommandAnswer>{CommandAnswer::BoxOpen, CommandAnswer::BoxOpen}));
    EXPECT_EQ(ShownPicture(form), shown);
}

TEST_F(SwitchHandling, PauseAndResumeSwitchTheAutomaticChangeAsF7Does) {
    TFormMain& form = Start();
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(Receive(form, Switch::Pause), CommandAnswer::Done);
        EXPECT_FALSE(form.CheckBoxChangeOnTimer.Checked());
        EXPECT_FALSE(form.TimerChangeWallPaper.Enabled());
        EXPECT_EQ(form.NotifyIcon.Images(), &form.ImageListTrayGreyed);
        EXPECT_EQ(registry.GetDword(kUser, kKey, "CheckBoxChangeOnTimer"), 0u);
    }
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(Receive(form, Switch::Resume), CommandAnswer::Done);
        EXPECT_TRUE(form.CheckBoxChangeOnTimer.Checked());
        EXPECT_TRUE(form.TimerChangeWallPaper.Enabled());
        EXPECT_EQ(form.NotifyIcon.Images(), &form.ImageListTray);
        EXPECT_EQ(registry.GetDword(kUser, kKey, "CheckBoxChangeOnTimer"), 1u);
    }
}

TEST_F(SwitchHandling, ShowOpensTheWindowAndQuitEndsTheProgram) {
    TFormMain& form = Start();
    form.HideToTray();
    ASSERT_FALSE(application.visible);
    EXPECT_EQ(Receive(form, Switch::Show), CommandAnswer::Done);
    EXPECT_TRUE(application.visible);
    EXPECT_FALSE(application.terminated);
    EXPECT_EQ(Receive(form, Switch::Quit), CommandAnswer::Done);
    EXPECT_TRUE(application.terminated);
}

class SwitchHandlingWithoutPictures : public MainWindowTest {};

TEST_F(SwitchHandlingWithoutPictures, NextIsRefusedWhenTheFolderHoldsNone) {
    TFormMain& form = Start();
    EXPECT_EQ(AnswerToSwitch(form, Switch::Next), CommandAnswer::NoPictures);
    EXPECT_TRUE(ShownPicture(form).empty());
}

}  // namespace
}  // namespace orvane
