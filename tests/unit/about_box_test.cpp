#include <stdexcept>
#include <string>
#include <vector>

#include "app/texts/text_table.h"
#include "support/main_window_fixture.h"

namespace orvane {
namespace {

constexpr const char* kNotices = "C:\\Program Files\\Orvane\\THIRD-PARTY-NOTICES.txt";

// The About box, from the tray menu and from the window's system menu.
class AboutBoxTest : public MainWindowTest {
protected:
    static size_t ItemIndex(TFormMain& form, const std::string& caption) {
        const auto& items = form.PopupMenuTray.Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->caption == caption) return i;
        throw std::runtime_error("no tray item " + caption);
    }
    void ChooseAbout(TFormMain& form) {
        const bool french = system.userDefaultLanguage == 0x040C;
        form.PopupMenuTray.Choose(ItemIndex(form, french ? "À pr&opos d'Orvane" : "&About Orvane"));
    }
    // Clicks the notices' button of the open box, then lets the look for
    // the file aside come back.
    void ClickNoticesWhileOpen() {
        aboutBox.whileOpen = [](const AboutBoxContent& shown) { shown.openNotices(); };
    }
};

struct AboutLanguageCase {
    const char* name;
    int language;
    const char* title;
    const char* licence;
    const char* notices;
};

class AboutBoxLanguages : public AboutBoxTest, public ::testing::WithParamInterface<AboutLanguageCase> {};

TEST_P(AboutBoxLanguages, ShowTheNameVersionSiteAndLicenceInTheLanguage) {
    system.userDefaultLanguage = GetParam().language;
    TFormMain& form = Start();
    ChooseAbout(form);
    ASSERT_EQ(aboutBox.shown.size(), 1u);
    const AboutBoxContent& shown = aboutBox.shown.front();
    EXPECT_EQ(shown.title, GetParam().title);
    EXPECT_EQ(shown.programName, "Orvane");
    EXPECT_EQ(shown.version, "Version 1.2.3.4");  // the program file's own
    EXPECT_EQ(shown.websiteCaption, "orvane.example.org");
    EXPECT_EQ(shown.licence, GetParam().licence);
    EXPECT_EQ(shown.noticesCaption, GetParam().notices);
    EXPECT_EQ(shown.okCaption, "OK");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, AboutBoxLanguages,
    ::testing::Values(AboutLanguageCase{"English", 0x0409, "About Orvane", "MIT licence", "&Third-party notices"},
                      AboutLanguageCase{"French", 0x040C, "À propos d'Orvane", "Licence MIT", "&Licences tierces"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutBoxTest, TheTrayItemComesRightAfterHelpAndBeforeQuit) {
    TFormMain& form = Start();
    const size_t about = ItemIndex(form, "&About Orvane");
    EXPECT_EQ(ItemIndex(form, "&Help") + 1, about);
    EXPECT_EQ(ItemIndex(form, "&Quit"), about + 1);
    EXPECT_EQ(about + 2, form.PopupMenuTray.Items().size());
}

TEST_F(AboutBoxTest, TheWindowsSystemMenuHasTheItemThatOpensIt) {
    TFormMain& form = Start();
    const auto& commands = form.form.SystemMenuCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands.front().caption, "About Orvane...");
    commands.front().onClick();
    EXPECT_EQ(aboutBox.shown.size(), 1u);
}

TEST_F(AboutBoxTest, TheLinkAsksTheWindowsQuestionAndOpensTheSiteOnlyOnYes) {
    TFormMain& form = Start();
    aboutBox.whileOpen = [](const AboutBoxContent& shown) { shown.openWebsite(); };
    dialogs.answerYes = false;
    ChooseAbout(form);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(application.opened.empty());
    dialogs.answerYes = true;
    ChooseAbout(form);
    EXPECT_EQ(dialogs.questions.back(), dialogs.questions.front());
    form.StaticTextWebsite.OnClick();  // the window's link asks the same
    EXPECT_EQ(dialogs.questions.back(), dialogs.questions.front());
    EXPECT_EQ(application.opened, (std::vector<std::string>{kWebsiteAddress, kWebsiteAddress}));
}

TEST_F(AboutBoxTest, TheNoticesButtonOpensTheFileBesideTheProgram) {
    files.AddFile(kNotices);
    TFormMain& form = Start();
    ClickNoticesWhileOpen();
    ChooseAbout(form);
    EXPECT_EQ(application.documents, (std::vector<std::string>{kNotices}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AboutBoxTest, AMissingNoticesFileIsSaidAndNothingOpened) {
    TFormMain& form = Start();
    ClickNoticesWhileOpen();
    ChooseAbout(form);
    EXPECT_TRUE(application.documents.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages.front().find(kNotices), std::string::npos);
}

TEST_F(AboutBoxTest, TheNoticesFileIsLookedForAside) {
    files.AddFile(kNotices);
    TFormMain& form = Start();
    threads.held = true;
    ClickNoticesWhileOpen();
    ChooseAbout(form);
    EXPECT_TRUE(application.documents.empty());
    threads.RunAll();
    EXPECT_EQ(application.documents, (std::vector<std::string>{kNotices}));
}

TEST_F(AboutBoxTest, OneBoxAtATime) {
    TFormMain& form = Start();
    aboutBox.whileOpen = [&](const AboutBoxContent&) {
        ChooseAbout(form);
        form.form.SystemMenuCommands().front().onClick();
    };
    ChooseAbout(form);
    EXPECT_EQ(aboutBox.shown.size(), 1u);
    aboutBox.whileOpen = {};
    ChooseAbout(form);  // and it opens again once closed
    EXPECT_EQ(aboutBox.shown.size(), 2u);
}

}  // namespace
}  // namespace orvane
