#include <ostream>
#include <string>

#include "support/case_names.h"
#include "support/main_window_fixture.h"

namespace orvane {
namespace {

class FolderSelection : public MainWindowTest {
protected:
    void SetUp() override {
        files.AddFolder("D:\\Pictures");
        files.AddFolder("D:\\Other");
    }
};

TEST_F(FolderSelection, TypingAnExistingFolderLoadsItAddsItToTheHistoryAndStoresIt) {
    TFormMain& form = Start();
    form.ComboBoxImageFolder.UserEdited("D:\\Pictures\\");
    form.ComboBoxImageFolder.OnExit();
    EXPECT_EQ(ShownFolder(form), "D:\\Pictures");
    EXPECT_EQ(form.ComboBoxImageFolder.Text(), "D:\\Pictures");
    EXPECT_EQ(form.ComboBoxImageFolder.Items(), (std::vector<std::string>{windowsDir, "D:\\Pictures"}));
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagesDir"), "D:\\Pictures");
    EXPECT_FALSE(registry.Has(kUser, kKey, "ComboBoxImageFolder0"));  // saved only by a browse
    EXPECT_EQ(form.DiscMonitor.Directory(), "D:\\Pictures");
}

TEST_F(FolderSelection, TypingAMissingFolderShowsText49AndChangesNothing) {
    TFormMain& form = Start();
    form.ComboBoxImageFolder.UserEdited("D:\\Nowhere");
    form.ComboBoxImageFolder.OnExit();
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"The folder \"D:\\Nowhere\" does not exist."}));
    EXPECT_EQ(ShownFolder(form), windowsDir);
    EXPECT_FALSE(registry.Has(kUser, kKey, "ImagesDir"));
}

// The message box takes the click that left the box; the clicks after it
// must do what they say, not bring the message back.
TEST_F(FolderSelection, AfterTheMessageTheBoxShowsTheFolderInForceAndAsksAgainOnlyOnceEdited) {
    TFormMain& form = Start();
    form.ComboBoxImageFolder.UserEdited("C:\\Photos\\Holidays\\");
    form.ComboBoxImageFolder.OnExit();
    EXPECT_EQ(form.ComboBoxImageFolder.Text(), windowsDir);
    form.ComboBoxImageFolder.OnExit();  // a click on Quit, then on a check box
    form.ComboBoxImageFolder.OnExit();
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"The folder \"C:\\Photos\\Holidays\" does not exist."}));

    form.ComboBoxImageFolder.UserEdited("C:\\Photos\\Holiday");
    form.ComboBoxImageFolder.OnExit();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(ShownFolder(form), windowsDir);
    EXPECT_EQ(form.ComboBoxImageFolder.Items(), (std::vector<std::string>{windowsDir}));
}

TEST_F(FolderSelection, TheMessageNamesTheFolderInFrench) {
    system.userDefaultLanguage = 0x040C;
    TFormMain& form = Start();
    form.ComboBoxImageFolder.UserEdited("D:\\Été");
    form.ComboBoxImageFolder.OnExit();
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Le dossier « D:\\Été » n'existe pas."}));
}

TEST_F(FolderSelection, EnterInTheBoxTakesTheFolderAsLeavingItDoes) {
    TFormMain& form = Start();
    form.FormRestore();
    form.ComboBoxImageFolder.UserEdited("D:\\Pictures\\");
    form.ComboBoxImageFolder.UserPressedEnter();
    EXPECT_EQ(ShownFolder(form), "D:\\Pictures");
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagesDir"), "D:\\Pictures");
    EXPECT_TRUE(application.visible);

    form.ComboBoxImageFolder.UserEdited("D:\\Nowhere");
    form.ComboBoxImageFolder.UserPressedEnter();
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"The folder \"D:\\Nowhere\" does not exist."}));
    EXPECT_EQ(form.ComboBoxImageFolder.Text(), "D:\\Pictures");
    EXPECT_TRUE(application.visible);
}

TEST_F(FolderSelection, LeavingWithTheCurrentFolderDoesNothingButOtherCaseIsAnotherFolder) {
    TFormMain& form = Start();
    form.ComboBoxImageFolder.UserEdited(windowsDir);
    form.ComboBoxImageFolder.OnExit();
    EXPECT_FALSE(registry.Has(kUser, kKey, "ImagesDir"));

    form.ComboBoxImageFolder.UserEdited("D:\\Pictures");
    form.ComboBoxImageFolder.OnExit();
    form.ComboBoxImageFolder.UserEdited("D:\\PICTURES");
    form.ComboBoxImageFolder.OnExit();
    EXPECT_EQ(ShownFolder(form), "D:\\PICTURES");
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagesDir"), "D:\\PICTURES");
    EXPECT_EQ(form.ComboBoxImageFolder.Items().size(), 2u);  // no entry for a change of case
}

TEST_F(FolderSelection, ChoosingAnEntryUsesItUntestedAndReloadsEvenTheCurrentOne) {
    TFormMain& form = Start();
    form.ComboBoxImageFolder.AddItem("D:\\Gone");
    form.ComboBoxImageFolder.UserSelected(1);
    EXPECT_EQ(ShownFolder(form), "D:\\Gone");
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagesDir"), "D:\\Gone");
    registry.Remove(kUser, kKey, "ImagesDir");
    form.ComboBoxImageFolder.UserSelected(1);
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagesDir"), "D:\\Gone");
}

TEST_F(FolderSelection, TheWindowsDirectoryTurnsTheSubfolderOptionOffSilently) {
    TFormMain& form = Start();
    form.ComboBoxImageFolder.UserEdited("D:\\Pictures");
    form.ComboBoxImageFolder.OnExit();
    form.CheckBoxIncSubFolders.UserClick();
    EXPECT_TRUE(form.CheckBoxIncSubFolders.Checked());
    form.ComboBoxImageFolder.UserSelected(0);  // the Windows directory
    EXPECT_FALSE(form.CheckBoxIncSubFolders.Checked());
    EXPECT_EQ(registry.GetDword(kUser, kKey, "CheckBoxIncSubFolders"), 0u);
    EXPECT_TRUE(dialogs.messages.empty());

    form.CheckBoxIncSubFolders.UserClick();  // asked for the Windows directory: warned and refused
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(form.CheckBoxIncSubFolders.Checked());
}

TEST_F(FolderSelection, TheWindowsDirectoryTestIsExact) {
    TFormMain& form = Start();
    files.AddFolder(windowsDir + "\\sub");
    form.ComboBoxImageFolder.UserEdited("D:\\Pictures");
    form.ComboBoxImageFolder.OnExit();
    form.CheckBoxIncSubFolders.UserClick();
    form.ComboBoxImageFolder.AddItem(windowsDir + "\\");
    form.ComboBoxImageFolder.UserSelected(int(form.ComboBoxImageFolder.Items().size()) - 1);
    EXPECT_TRUE(form.CheckBoxIncSubFolders.Checked());
}

TEST_F(FolderSelection, BrowsingSavesTheTenNewestEntriesNewestFirst) {
    TFormMain& form = Start();
    for (int i = 1; i <= 11; ++i) form.ComboBoxImageFolder.AddItem("D:\\F" + std::to_string(i));
    folderPicker.answer = "D:\\Pictures";
    form.ButtonBrowseClick();
    EXPECT_EQ(folderPicker.asked,
              (std::vector<std::string>{"Choose the folder containing the wallpapers|Choose the folder containing the "
                                        "wallpapers|" + windowsDir}));
    EXPECT_EQ(ShownFolder(form), "D:\\Pictures");
    EXPECT_EQ(form.ComboBoxImageFolder.Items().size(), 13u);
    EXPECT_EQ(registry.GetString(kUser, kKey, "ComboBoxImageFolder0"), "D:\\Pictures");
    EXPECT_EQ(registry.GetString(kUser, kKey, "ComboBoxImageFolder1"), "D:\\F11");
    EXPECT_EQ(registry.GetString(kUser, kKey, "ComboBoxImageFolder9"), "D:\\F3");
    EXPECT_FALSE(registry.Has(kUser, kKey, "ComboBoxImageFolder10"));
}

TEST_F(FolderSelection, BrowsingWithThreeEntriesSavesThree) {
    TFormMain& form = Start();
    form.ComboBoxImageFolder.AddItem("D:\\Other");
    folderPicker.answer = "D:\\Pictures";
    form.ButtonBrowseClick();
    EXPECT_EQ(registry.GetString(kUser, kKey, "ComboBoxImageFolder2"), windowsDir);
    EXPECT_FALSE(registry.Has(kUser, kKey, "ComboBoxImageFolder3"));
}

TEST_F(FolderSelection, CancellingOrConfirmingTheCurrentFolderChangesNothing) {
    TFormMain& form = Start();
    form.ButtonBrowseClick();
    folderPicker.answer = windowsDir;
    form.ButtonBrowseClick();
    folderPicker.answer = "";  // an item without a folder path
    form.ButtonBrowseClick();
    EXPECT_FALSE(registry.Has(kUser, kKey, "ImagesDir"));
    EXPECT_FALSE(registry.Has(kUser, kKey, "ComboBoxImageFolder0"));
}

TEST_F(FolderSelection, AHistorySavedByABrowseComesBackInOrderAtTheNextStart) {
    TFormMain& first = Start();
    first.ComboBoxImageFolder.UserEdited("D:\\Other");
    first.ComboBoxImageFolder.OnExit();
    folderPicker.answer = "D:\\Pictures";
    first.ButtonBrowseClick();
    const std::vector<std::string> saved = first.ComboBoxImageFolder.Items();
    TFormMain& second = Start();
    EXPECT_EQ(second.ComboBoxImageFolder.Items(), saved);
    EXPECT_EQ(second.ComboBoxImageFolder.Text(), "D:\\Pictures");
}

class WindowTexts : public MainWindowTest {};

TEST_F(WindowTexts, TheLinksAskBeforeOpeningTheWebSite) {
    TFormMain& form = Start();
    dialogs.answerYes = false;
    form.StaticTextAuthor.Click();
    EXPECT_TRUE(application.opened.empty());
    dialogs.answerYes = true;
    form.StaticTextWebsite.Click();
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_EQ(dialogs.questions[0], "Do you want to launch your Internet browser to visit the Orvane website?");
    EXPECT_EQ(application.opened, (std::vector<std::string>{"https://orvane.example.org/"}));
}

TEST_F(WindowTexts, ContextHelpShowsTopicOneForMarkedControlsOnly) {
    TFormMain& form = Start();
    form.ContextHelp(form.CheckBoxAuto);
    form.ContextHelp(form.CheckBoxHQStretch);  // not marked, nor its group box
    form.ContextHelp(form.ComboBoxImageFolder);  // nor the folder field
    EXPECT_EQ(application.helpShown,
              (std::vector<std::string>{"C:\\Program Files\\Orvane\\OrvaneBg.chm#1@CheckBoxAuto"}));
}

TEST_F(WindowTexts, CaptionsAndTooltipsFollowTheLanguage) {
    system.userDefaultLanguage = 0x040C;
    TFormMain& form = Start();
    EXPECT_EQ(form.CheckBoxHQStretch.Caption(), "Rééc&hantillonnage de qualité (plus lent)");
    EXPECT_EQ(form.CheckBoxAuto.Hint(),
              "Si l'image est plus petite que 256x256, affiche en mosaïque, sinon affiche centré.");
    EXPECT_EQ(TipFirstLine(form), "Cliquez sur l'icône avec le bouton droit...");
    EXPECT_EQ(form.ButtonHelp.Caption(), "&Aide");
    EXPECT_EQ(form.ButtonHelp.Hint(), "Affiche l'aide du programme");
    // "Réduire" names the window's button only; the picture is shrunk.
    EXPECT_EQ(form.ButtonMinimize.Caption(), "&Réduire");
    EXPECT_EQ(form.CheckBoxShrinkToScreen.Caption(), "Ré&trécir l'image à la taille de l'écran");
    EXPECT_TRUE(form.LabelMinutes.Hint().empty());
}

struct OffsetCase {
    int width, height, x, y;
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " preview drawn at " << c.x << "," << c.y;
}

class PreviewPaint : public MainWindowTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(PreviewPaint, CentresThePreviewWithOffsetsTruncatedTowardZero) {
    const OffsetCase& c = GetParam();
    TFormMain& form = Start();
    form.state.thumbnailBitmap = Bitmap(c.width, c.height, PixelFormat::Bits24);
    form.state.thumbnailShown = true;
    RecordingCanvas canvas;
    form.PaintBoxMonitor.OnPaint(canvas);
    EXPECT_EQ(canvas.calls,
              (std::vector<std::string>{"fill 152x112 " + std::to_string(desktop.backgroundColor),
                                        "draw " + std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                                            std::to_string(c.x) + "," + std::to_string(c.y)}));
}

INSTANTIATE_TEST_SUITE_P(Table, PreviewPaint,
                         ::testing::Values(OffsetCase{152, 112, 0, 0}, OffsetCase{149, 112, 1, 0},
                                           OffsetCase{152, 113, 0, 0}, OffsetCase{152, 76, 0, 18},
                                           OffsetCase{224, 112, -36, 0}, OffsetCase{225, 112, -36, 0},
                                           OffsetCase{152, 304, 0, -96}),
                         [](const ::testing::TestParamInfo<OffsetCase>& info) {
                             const OffsetCase& c = info.param;
                             return "Preview" + std::to_string(c.width) + "x" + std::to_string(c.height) + "_At" +
                                    test::NumberName(c.x) + "_" + test::NumberName(c.y);
                         });

TEST_F(WindowTexts, NothingIsPaintedBeforeAPreviewExists) {
    TFormMain& form = Start();
    form.state.thumbnailBitmap = Bitmap(10, 10, PixelFormat::Bits24);
    RecordingCanvas canvas;
    form.PaintBoxMonitor.OnPaint(canvas);
    EXPECT_TRUE(canvas.calls.empty());
}

}  // namespace
}  // namespace orvane
