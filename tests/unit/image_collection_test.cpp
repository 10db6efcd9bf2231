#include "support/main_window_fixture.h"

namespace orvane {
namespace {

class ImageCollection : public MainWindowTest {
protected:
    TFormMain& Load(const std::string& folder, bool subfolders) {
        TFormMain& form = window ? *window : Start();
        form.LoadImageFolder(folder, subfolders);
        return form;
    }
};

TEST_F(ImageCollection, ListsPicturesSortedIgnoringCaseWithTheirCaptions) {
    files.AddFolder("D:\\P");
    for (const char* name : {"B.jpg", "a.jpg", "Photo.JPG", "photo.jpeg", "photo.jpe", "photo.gif", "photo.png",
                             "photo.jpg.bak", ".thumb.jpg", "holiday.summer.jpg", "x;y.bmp", "sea.WebP", "photo.webp.part"})
        files.AddFile(std::string("D:\\P\\") + name);
    files.AddFile("D:\\P\\secret.jpg", true);
    TFormMain& form = Load("D:\\P", false);
    EXPECT_EQ(CollectionPictures(form),
              (std::vector<std::string>{"D:\\P\\.thumb.jpg", "D:\\P\\a.jpg", "D:\\P\\B.jpg", "D:\\P\\holiday.summer.jpg",
                                        "D:\\P\\photo.jpeg", "D:\\P\\Photo.JPG", "D:\\P\\photo.png",
                                        "D:\\P\\sea.WebP", "D:\\P\\x;y.bmp"}));
    EXPECT_EQ(form.state.imageCaptions,
              (std::vector<std::string>{".thumb", "a", "B", "holiday.summer", "photo", "Photo", "photo", "sea", "x;y"}));
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), "Folder containing the wallpapers (9)");
    EXPECT_TRUE(form.DiscMonitor.Active());
    EXPECT_EQ(form.DiscMonitor.Directory(), "D:\\P");
    EXPECT_FALSE(form.DiscMonitor.SubTree());
}

// The listing's size and date reach the collection, each with its picture,
// through subfolders as well; nothing else is asked of the file system.
TEST_F(ImageCollection, GivesEachPictureTheSizeAndDateItsFolderListsIt) {
    files.AddFile("D:\\P\\b.jpg");
    files.AddFile("D:\\P\\Sub\\a.png");
    files.SetListedFacts("D:\\P\\b.jpg", 123456789012ull, 133500000000000000ull);
    files.SetListedFacts("D:\\P\\Sub\\a.png", 42, 125000000000000000ull);
    TFormMain& form = Load("D:\\P", true);
    ASSERT_EQ(form.state.scanEntries.size(), 2u);
    const ScanEntry& a = form.state.scanEntries[0];
    const ScanEntry& b = form.state.scanEntries[1];
    EXPECT_EQ(a.path, "D:\\P\\Sub\\a.png");
    EXPECT_EQ(a.size, 42u);
    EXPECT_EQ(a.writeTime, 125000000000000000ull);
    EXPECT_EQ(b.path, "D:\\P\\b.jpg");
    EXPECT_EQ(b.size, 123456789012ull);
    EXPECT_EQ(b.writeTime, 133500000000000000ull);
}

// A name that begins with a dot is an ordinary name on Windows.
TEST_F(ImageCollection, EntersSubfoldersOnRequestIncludingHiddenOnesAndDotFolders) {
    files.AddFile("D:\\P\\top.jpg");
    files.AddFile("D:\\P\\Trips\\sunset.jpg");
    files.AddFolder("D:\\P\\Hidden", true);
    files.AddFile("D:\\P\\Hidden\\h.jpg");
    files.AddFile("D:\\P\\.cache\\c.jpg");
    files.AddFile("D:\\P\\Other\\top.jpg");

    EXPECT_EQ(CollectionPictures(Load("D:\\P", false)), (std::vector<std::string>{"D:\\P\\top.jpg"}));
    TFormMain& form = Load("D:\\P", true);
    // Same names are ordered by their full paths.
    EXPECT_EQ(CollectionPictures(form),
              (std::vector<std::string>{"D:\\P\\.cache\\c.jpg", "D:\\P\\Hidden\\h.jpg", "D:\\P\\Trips\\sunset.jpg", "D:\\P\\Other\\top.jpg",
                                        "D:\\P\\top.jpg"}));
    EXPECT_TRUE(form.DiscMonitor.SubTree());
}

TEST_F(ImageCollection, EndsOnFolderLinksThatLeadBackToAnAncestor) {
    files.AddFile("D:\\P\\a.jpg");
    files.AddFile("D:\\P\\Sub\\b.jpg");
    files.AddLink("D:\\P\\Sub\\Loop", "D:\\P");
    TFormMain& form = Load("D:\\P", true);
    EXPECT_EQ(CollectionPictures(form), (std::vector<std::string>{"D:\\P\\a.jpg", "D:\\P\\Sub\\b.jpg"}));
}

TEST_F(ImageCollection, EndsOnLinksToTheFolderItselfAndToAnyAncestorDeepDown) {
    files.AddFile("D:\\P\\a.jpg");
    files.AddLink("D:\\P\\Itself", "D:\\P");
    files.AddFile("D:\\P\\S\\T\\U\\b.jpg");
    files.AddLink("D:\\P\\S\\T\\U\\Up", "D:\\P\\S");
    files.AddLink("D:\\P\\S\\T\\U\\Top", "D:\\P");
    files.AddFile("D:\\Q\\c.jpg");
    files.AddLink("D:\\P\\S\\Sideways", "D:\\Q");
    TFormMain& form = Load("D:\\P", true);
    // A link to a folder outside the tree is entered like any folder.
    EXPECT_EQ(CollectionPictures(form), (std::vector<std::string>{"D:\\P\\a.jpg", "D:\\P\\S\\T\\U\\b.jpg",
                                                               "D:\\P\\S\\Sideways\\c.jpg"}));
}

// Each level's folder is reached through two links from the level above:
// 2^12 paths lead to the deepest, which is listed once all the same.
TEST_F(ImageCollection, ListsEachFolderOnceHoweverManyLinksLeadToIt) {
    constexpr int kLevels = 12;
    std::vector<std::string> expected;
    for (int level = kLevels; level >= 0; --level) {
        const std::string folder = "D:\\Lattice\\L" + std::to_string(level);
        const std::string picture = folder + "\\p" + std::to_string(level) + ".jpg";
        files.AddFile(picture);
        if (level < kLevels) {
            const std::string below = "D:\\Lattice\\L" + std::to_string(level + 1);
            files.AddLink(folder + "\\left", below);
            files.AddLink(folder + "\\right", below);
        }
    }
    TFormMain& form = Load("D:\\Lattice\\L0", true);
    EXPECT_EQ(CollectionPictures(form).size(), size_t(kLevels + 1));
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), "Folder containing the wallpapers (13)");
}

// Two folders the system tells to be one (a share under two names) are
// listed once, under the name reached first.
TEST_F(ImageCollection, ListsTwoPathsOfOneFolderOnce) {
    files.AddFile("D:\\P\\a.jpg");
    files.AddFile("D:\\P\\Share\\s.jpg");
    files.AddFile("D:\\P\\Mapped\\s.jpg");
    files.MakeSameFolder("D:\\P\\Mapped", "D:\\P\\Share");
    EXPECT_EQ(CollectionPictures(Load("D:\\P", true)),
              (std::vector<std::string>{"D:\\P\\a.jpg", "D:\\P\\Share\\s.jpg"}));
}

TEST_F(ImageCollection, ListsNonAsciiNamesAndSkipsFoldersNamedLikePictures) {
    for (const char* name : {"\xC3\x89t\xC3\xA9.JPG", "\xE5\x86\x99\xE7\x9C\x9F.jpeg", "caf\xC3\xA9;1.Bmp",
                             "noextension", "trailingdot.", ".jpg"})
        files.AddFile(std::string("D:\\P\\") + name);
    files.AddFolder("D:\\P\\folder.jpg");
    files.AddFile("D:\\P\\folder.jpg\\inner.jpg");
    TFormMain& form = Load("D:\\P", false);
    EXPECT_EQ(CollectionPictures(form),
              (std::vector<std::string>{"D:\\P\\.jpg", "D:\\P\\caf\xC3\xA9;1.Bmp", "D:\\P\\\xC3\x89t\xC3\xA9.JPG",
                                        "D:\\P\\\xE5\x86\x99\xE7\x9C\x9F.jpeg"}));
    EXPECT_EQ(form.state.imageCaptions,
              (std::vector<std::string>{".jpg", "caf\xC3\xA9;1", "\xC3\x89t\xC3\xA9", "\xE5\x86\x99\xE7\x9C\x9F"}));
    EXPECT_EQ(CollectionPictures(Load("D:\\P", true)).size(), 5u);  // inner.jpg as well
}

TEST_F(ImageCollection, GivesAnEmptyCollectionForAMissingFolderAndWatchesItSilently) {
    files.AddFile(windowsDir + "\\w.bmp");
    TFormMain& form = Load("D:\\Missing", false);
    EXPECT_TRUE(CollectionPictures(form).empty());
    EXPECT_TRUE(form.state.imageCaptions.empty());
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), "Folder containing the wallpapers (0)");
    EXPECT_TRUE(form.DiscMonitor.Active());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ImageCollection, SkipsASubfolderThatCannotBeListed) {
    files.AddFile("D:\\P\\a.jpg");
    files.AddFile("D:\\P\\Locked\\b.jpg");
    files.MakeUnlistable("D:\\P\\Locked");
    EXPECT_EQ(CollectionPictures(Load("D:\\P", true)), (std::vector<std::string>{"D:\\P\\a.jpg"}));
}

// A paint box peer that records the group box captions as they are shown.
class CaptionRecorder : public ControlPeer {
public:
    void ShowText(const std::string& text) override { captions.push_back(text); }
    void ShowChecked(bool) override {}
    void ShowVisible(bool) override {}
    void ShowEnabled(bool) override {}
    void ShowHint(const std::string&) override {}
    void Repaint() override {}
    void TakeFocus() override {}
    void SelectAllText() override {}
    void ShowItems(const std::vector<std::string>&, int) override {}
    std::vector<std::string> captions;
};

TEST_F(ImageCollection, CountsUpFolderByFolderWhileScanning) {
    files.AddFile("D:\\P\\a.jpg");
    files.AddFile("D:\\P\\S1\\b.jpg");
    files.AddFile("D:\\P\\S1\\c.jpg");
    files.AddFile("D:\\P\\S2\\d.jpg");
    TFormMain& form = Start();
    CaptionRecorder recorder;
    form.GroupBoxImageFolder.AttachPeer(&recorder);
    form.LoadImageFolder("D:\\P", true);
    form.GroupBoxImageFolder.AttachPeer(nullptr);
    // Each subfolder reports before its parent; the top folder's count is
    // the last of the scan, then the final caption.
    const std::string text = "Folder containing the wallpapers (";
    EXPECT_EQ(recorder.captions, (std::vector<std::string>{text + "3)", text + "4)", text + "4)", text + "4)"}));
}

// The system answers the monitor's hand-over while the change waits on the
// desktop: the reload comes once the change has stored what it shows.
TEST_F(ImageCollection, AFolderChangeDuringAWallpaperChangeReloadsWhenTheChangeEnds) {
    const std::string picture = WritePicture("a.bmp", 300, 300, 0);
    TFormMain& form = Start();
    std::vector<size_t> countsWhileApplying;
    desktop.whileApplying = [&] {
        WritePicture("b.bmp", 10, 10, 0);
        form.DiscMonitor.Changed();
        countsWhileApplying.push_back(CollectionPictures(form).size());
    };
    form.SetWallpaper(picture, true);
    EXPECT_EQ(countsWhileApplying, (std::vector<size_t>{1}));
    EXPECT_EQ(CollectionPictures(form).size(), 2u);
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), "Folder containing the wallpapers (2)");
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagePath"), picture);

    desktop.whileApplying = nullptr;
    WritePicture("c.bmp", 10, 10, 0);
    form.DiscMonitor.Changed();  // outside a change: at once
    EXPECT_EQ(CollectionPictures(form).size(), 3u);
}

TEST_F(ImageCollection, ReloadsWhenTheMonitoredFolderChanges) {
    TFormMain& form = Start();
    EXPECT_TRUE(CollectionPictures(form).empty());
    WritePicture("new.bmp", 10, 10, 0);
    form.DiscMonitor.Changed();
    EXPECT_EQ(CollectionPictures(form).size(), 1u);
    EXPECT_EQ(form.GroupBoxImageFolder.Caption(), "Folder containing the wallpapers (1)");
}

}  // namespace
}  // namespace orvane
