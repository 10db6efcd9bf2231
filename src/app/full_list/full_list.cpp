// The main window and the full list of pictures: the list filled from the
// collection and its marks, opened where the tray menu was, its choice made
// the wallpaper as a pick in the menu is, its rows following each rescan.

#include <memory>

#include "app/form_main.h"
#include "picture_list/collection_rows.h"

namespace orvane {
namespace {

// What the list's window asks of the program: the choice is the list's
// own, the other actions those of the tray's picture items.
class FullListActions final : public PictureListActions {
public:
    explicit FullListActions(TFormMain& form) : form_(form) {}

    void SetAsWallpaper(const std::string& path) override { form_.ChooseFromFullList(path); }
    void OpenPicture(const std::string& path) override { form_.OpenPicture(path); }
    void ShowPictureInFolder(const std::string& path) override { form_.ShowPictureInFolder(path); }
    void NeverShowPicture(const std::string& path) override { form_.NeverShowPicture(path); }
    void ShowPictureAgain(const std::string& path) override { form_.ShowPictureAgain(path); }
    bool IsNeverShown(const std::string& path) override { return form_.IsNeverShown(path); }
    void DeletePicture(const std::string& path) override { form_.DeletePicture(path); }
    void RowsInView(const std::vector<PictureList::Key>& keys) override { form_.AskThumbnails(keys); }
    void ListClosed() override {}

private:
    TFormMain& form_;
};

PictureListTexts ListTexts(const Texts& texts) {
    const auto text = [&texts](TextId id) { return texts.Text(id); };
    return {.title = text(TextId::FullListTitle),
            .searchLabel = text(TextId::FullListSearch),
            .nameColumn = text(TextId::FullListNameColumn),
            .folderColumn = text(TextId::FullListFolderColumn),
            .pixelsColumn = text(TextId::FullListPixelsColumn),
            .bytesColumn = text(TextId::FullListBytesColumn),
            .dateColumn = text(TextId::FullListDateColumn),
            .marksColumn = text(TextId::FullListMarksColumn),
            .onlineOnlyMark = text(TextId::FullListOnlineOnly),
            .unreadableMark = text(TextId::FullListUnreadable),
            .neverShownMark = text(TextId::FullListNeverShown),
            .setAsWallpaper = text(TextId::FullListSetAsWallpaper),
            .openPicture = text(TextId::FullListOpenPicture),
            .showInFolder = text(TextId::FullListShowInFolder),
            .neverShow = text(TextId::FullListNeverShow),
            .showAgain = text(TextId::FullListShowAgain),
            .deletePicture = text(TextId::FullListDeletePicture),
            .close = text(TextId::FullListClose)};
}

}  // namespace

void TFormMain::OpenFullList(int x, int y) {
    if (platform.pictureList.IsOpen()) {
        platform.pictureList.Open(ListTexts(texts), fullListPlace_, pictureList, *fullListActions_);
        return;
    }
    if (!fullListActions_) fullListActions_ = std::make_shared<FullListActions>(*this);
    fullListPlace_ = {.x = x, .y = y, .clientWidth = form.ClientWidth(), .clientHeight = form.ClientHeight()};
    FillFullList();
    pictureList.SetFilter("");
    pictureList.SelectPath(state.imagePath);
    platform.pictureList.Open(ListTexts(texts), fullListPlace_, pictureList, *fullListActions_);
}

void TFormMain::ChooseFromFullList(const std::string& path) { ChoosePicture(path, fullListPlace_.x, fullListPlace_.y); }

// Row i is the collection's picture i.
void TFormMain::FillFullList() {
    std::vector<PictureRow> rows = RowsOfCollection(state.scanEntries);
    for (PictureRow& row : rows) {
        row.marks.unreadable = unreadablePictures_.contains(row.path);
        row.marks.neverShown = neverShown_.Contains(row.path);
    }
    pictureList.SetRows(std::move(rows));
    ++fullListRowsMade_;
    thumbnailsWaiting_.reset();
}

void TFormMain::FollowCollectionInFullList() {
    if (!platform.pictureList.IsOpen()) return;
    FillFullList();
    platform.pictureList.RowsChanged();
}

}  // namespace orvane
