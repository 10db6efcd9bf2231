// The tray menu's group for the picture shown: open it, show it in its
// folder, never show it again; the list of pictures never shown again,
// kept across starts; the tip of the tray icon.

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/paths.h"
#include "support/six_pictures_fixture.h"

namespace orvane {
namespace {

constexpr const char* kOpen = "Open p&icture";
constexpr const char* kShowInFolder = "Show in fol&der";
constexpr const char* kNeverShow = "Ne&ver show this picture";

class PictureActions : public SixPicturesTest {
protected:
    std::string NeverShownFile() const { return system.localAppDataFolder + "\\Orvane\\NeverShown.txt"; }
    std::string NeverShownText() const {
        const std::vector<uint8_t> bytes = ReadWholeFile(NeverShownFile());
        return std::string(bytes.begin(), bytes.end());
    }
    static size_t IndexOf(const TFormMain& form, const std::string& caption) {
        const auto& items = form.PopupMenuTray.Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->caption == caption) return i;
        throw std::runtime_error("no menu item " + caption);
    }
    static const MenuItem& Item(const TFormMain& form, const std::string& caption) {
        return *form.PopupMenuTray.Items()[IndexOf(form, caption)];
    }
    static void Choose(TFormMain& form, const std::string& caption) { form.PopupMenuTray.Choose(IndexOf(form, caption)); }
    static std::vector<std::string> MenuPictures(const TFormMain& form) {
        std::vector<std::string> names;
        for (const auto& item : form.PopupMenuTray.Items()) {
            if (item->caption == "-") break;
            names.push_back(item->caption);
        }
        return names;
    }
    // The caption the menu lists a picture under.
    static std::string MenuName(const std::string& path) {
        const std::string name = FileNamePart(path);
        return name.substr(0, name.rfind('.'));
    }
};

TEST_F(PictureActions, TheGroupStandsBetweenTheChangesAndTheHotKeysDisabledWhileNoPictureIsShown) {
    TFormMain& form = Start();
    for (const char* caption : {kOpen, kShowInFolder, kNeverShow}) EXPECT_FALSE(Item(form, caption).enabled) << caption;
    const size_t open = IndexOf(form, kOpen);
    EXPECT_EQ(form.PopupMenuTray.Items()[open - 1]->caption, "-");
    EXPECT_EQ(form.PopupMenuTray.Items()[open - 2]->caption, "&Previous wallpaper");
    EXPECT_EQ(form.PopupMenuTray.Items()[open + 3]->caption, "-");
    EXPECT_EQ(form.PopupMenuTray.Items()[open + 4]->caption, "Hot &keys...");

    Changes(form, 1);
    for (const char* caption : {kOpen, kShowInFolder, kNeverShow}) EXPECT_TRUE(Item(form, caption).enabled) << caption;
    Choose(form, "&None");
    for (const char* caption : {kOpen, kShowInFolder, kNeverShow}) EXPECT_FALSE(Item(form, caption).enabled) << caption;
}

TEST_F(PictureActions, OpenAndShowInFolderHandTheShownPictureToTheShellAndTellItsFailures) {
    TFormMain& form = Start();
    const std::string shown = Changes(form, 1).front();
    Choose(form, kOpen);
    Choose(form, kShowInFolder);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"open:" + shown, "show:" + shown}));
    EXPECT_TRUE(dialogs.errors.empty());

    shell.failure = "no program for .bmp";
    Choose(form, kOpen);
    Choose(form, kShowInFolder);
    ASSERT_EQ(dialogs.errors.size(), 2u);
    EXPECT_EQ(dialogs.errors[0], "Orvane cannot open \"" + FileNamePart(shown) + "\": no program for .bmp");
    EXPECT_EQ(dialogs.errors[1], "Orvane cannot show \"" + FileNamePart(shown) + "\" in its folder: no program for .bmp");
}

// The shell's calls may wait on a share: they run aside.
TEST_F(PictureActions, TheShellIsCalledAside) {
    TFormMain& form = Start();
    Changes(form, 1);
    threads.held = true;
    Choose(form, kOpen);
    EXPECT_TRUE(shell.calls.empty());
    threads.RunAll();
    EXPECT_EQ(shell.calls.size(), 1u);
}

TEST_F(PictureActions, NeverShowChangesAtOnceAndThePictureLeavesTheMenuTheCycleAndStaysOutAfterARestart) {
    TFormMain& form = Start();
    const std::string marked = Changes(form, 1).front();
    Choose(form, kNeverShow);
    EXPECT_NE(ShownPicture(form), marked);
    EXPECT_TRUE(form.IsNeverShown(marked));
    const std::vector<std::string> listed = MenuPictures(form);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), MenuName(marked)), 0);
    EXPECT_EQ(listed.size(), pictures.size() - 1);
    EXPECT_EQ(NeverShownText(), marked + "\n");
    for (const std::string& path : Changes(form, 12)) EXPECT_NE(path, marked);

    window.reset();
    TFormMain& again = Start();
    EXPECT_TRUE(again.IsNeverShown(marked));
    EXPECT_EQ(MenuPictures(again).size(), pictures.size() - 1);
    for (const std::string& path : Changes(again, 12)) EXPECT_NE(path, marked);

    again.ShowPictureAgain(marked);
    EXPECT_FALSE(again.IsNeverShown(marked));
    EXPECT_EQ(MenuPictures(again).size(), pictures.size());
    EXPECT_EQ(NeverShownText(), "");
    EXPECT_EQ(Distinct(Changes(again, 12)).count(marked), 1u);
}

// The file is the program's own note: what is a path is kept, the rest
// dropped with a line in the log and no box.
TEST_F(PictureActions, ADamagedFileKeepsItsPathsAndSaysSoInTheLogOnly) {
    const std::string text = pictures[0] + "\n" + "garbage\x01line\n" + pictures[1] + "\n" + "relative\\b.bmp\n" +
                             std::string("\xFF\xFE\n");
    ReplaceFileContent(NeverShownFile(), std::vector<uint8_t>(text.begin(), text.end()));
    TFormMain& form = Start();
    EXPECT_TRUE(form.IsNeverShown(pictures[0]));
    EXPECT_TRUE(form.IsNeverShown(pictures[1]));
    EXPECT_TRUE(dialogs.errors.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("3 line(s) dropped"), std::string::npos) << log.lines[0];
    for (const std::string& path : Changes(form, 8)) {
        EXPECT_NE(path, pictures[0]);
        EXPECT_NE(path, pictures[1]);
    }
}

TEST_F(PictureActions, APictureRenamedLosesItsMarkAndTheOldPathIsDroppedOnlyOnceItsFolderWasRead) {
    TFormMain& form = Start();
    form.NeverShowPicture(pictures[0]);
    // The folder cannot be read: the mark stays.
    files.MakeUnlistable(windowsDir);
    form.DiscMonitorChange();
    EXPECT_TRUE(form.IsNeverShown(pictures[0]));
    EXPECT_EQ(NeverShownText(), pictures[0] + "\n");

    files = FakeFileSystem();
    files.AddFolder(windowsDir);
    const std::string renamed = windowsDir + "\\renamed.bmp";
    std::filesystem::rename(pictures[0], renamed);
    files.AddFile(renamed);
    for (size_t i = 1; i < pictures.size(); ++i) files.AddFile(pictures[i]);
    form.DiscMonitorChange();
    EXPECT_FALSE(form.IsNeverShown(pictures[0]));
    EXPECT_FALSE(form.IsNeverShown(renamed));
    EXPECT_EQ(NeverShownText(), "");
    const std::vector<std::string> listed = MenuPictures(form);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "renamed"), 1);
}

TEST_F(PictureActions, APictureOfAnotherFolderKeepsItsMark) {
    const std::string elsewhere = "D:\\Holidays\\sea.jpg";
    const std::string text = elsewhere + "\n";
    ReplaceFileContent(NeverShownFile(), std::vector<uint8_t>(text.begin(), text.end()));
    TFormMain& form = Start();
    form.DiscMonitorChange();
    EXPECT_TRUE(form.IsNeverShown(elsewhere));
    EXPECT_EQ(NeverShownText(), text);
}

TEST_F(PictureActions, RecyclingAsksFirstThenSendsThePictureAndScansTheFolderAgain) {
    TFormMain& form = Start();
    dialogs.answerYes = false;
    form.DeletePicture(pictures[2]);
    EXPECT_EQ(dialogs.questions, (std::vector<std::string>{"Send \u201c" + FileNamePart(pictures[2]) + "\u201d to the Recycle Bin?"}));
    EXPECT_TRUE(shell.calls.empty());

    dialogs.answerYes = true;
    shell.onRecycle = [this](const std::string& path) { files.Delete(path); };
    form.DeletePicture(pictures[2]);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"recycle:" + pictures[2]}));
    const std::vector<std::string> collection = CollectionPictures(form);
    EXPECT_EQ(std::count(collection.begin(), collection.end(), pictures[2]), 0);
    EXPECT_EQ(collection.size(), pictures.size() - 1);

    // Refused (a share without a Recycle Bin, and "No" to Windows' warning):
    // said, and nothing taken for gone.
    shell.recycleRefused = true;
    form.DeletePicture(pictures[3]);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0], "\"" + FileNamePart(pictures[3]) + "\" was not sent to the Recycle Bin.");
    EXPECT_EQ(CollectionPictures(form).size(), pictures.size() - 1);
}

class PictureActionsOnTwoMonitors : public PictureActions {
protected:
    void SetUp() override {
        PictureActions::SetUp();
        system.UseTwoMonitorsSideBySide(320, 200);
        system.screenWidth = 320;
        system.screenHeight = 200;
    }
};

TEST_F(PictureActionsOnTwoMonitors, EachActionIsASubmenuOfTheMonitorsAndNeverShowChangesThatMonitorOnly) {
    TFormMain& form = Start();
    Changes(form, 1);
    const std::vector<MonitorPicture> before = MonitorPictures();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_NE(before[0].picture, before[1].picture);
    for (const char* caption : {kOpen, kShowInFolder, kNeverShow}) {
        const MenuItem& item = Item(form, caption);
        ASSERT_EQ(item.children.size(), 2u) << caption;
        EXPECT_EQ(item.children[0].caption, "&1: " + FileNamePart(before[0].picture));
        EXPECT_EQ(item.children[1].caption, "&2: " + FileNamePart(before[1].picture));
    }
    form.PopupMenuTray.Choose(IndexOf(form, kShowInFolder), 1);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"show:" + before[1].picture}));

    form.PopupMenuTray.Choose(IndexOf(form, kNeverShow), 1);
    const std::vector<MonitorPicture> after = MonitorPictures();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].picture, before[0].picture);
    EXPECT_NE(after[1].picture, before[1].picture);
    EXPECT_TRUE(form.IsNeverShown(before[1].picture));
}

TEST_F(PictureActions, TheTipNamesThePictureItsFolderAndTheNextChangeAndFollowsTheTimer) {
    system.minutesOfDay = 14 * 60 + 5;
    TFormMain& form = Start();
    const std::string shown = Changes(form, 1).front();
    // 30 minutes from 14:05.
    EXPECT_EQ(form.NotifyIcon.Hint(), FileNamePart(shown) + "\n" + windowsDir + "\nNext change at 14:35");

    form.EditMinutes.SetText("45");
    EXPECT_EQ(form.NotifyIcon.Hint(), FileNamePart(shown) + "\n" + windowsDir + "\nNext change at 14:50");

    form.CheckBoxChangeOnTimer.SetChecked(false);
    EXPECT_EQ(form.NotifyIcon.Hint(), FileNamePart(shown) + "\n" + windowsDir + "\nAutomatic change off");
}

TEST_F(PictureActions, TheTipSpeaksFrench) {
    system.userDefaultLanguage = 0x040C;
    TFormMain& form = Start();
    const std::string shown = Changes(form, 1).front();
    EXPECT_EQ(form.NotifyIcon.Hint(), FileNamePart(shown) + "\n" + windowsDir + "\nProchain changement à 14:50");
    form.CheckBoxChangeOnTimer.SetChecked(false);
    EXPECT_EQ(form.NotifyIcon.Hint(), FileNamePart(shown) + "\n" + windowsDir + "\nChangement automatique désactivé");
}

}  // namespace
}  // namespace orvane
