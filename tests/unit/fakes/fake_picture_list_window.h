#pragma once

#include <map>
#include <vector>

#include "picture_list/picture_list_window.h"

namespace orvane {

// The full list's window as the program drives it: what it was opened
// with, the model and the actions to act as the user would.
class FakePictureListWindow : public PictureListWindow {
public:
    void Open(const PictureListTexts& texts, const PictureListPlace& place, PictureList& model,
              PictureListActions& actions) override {
        ++opened;
        if (open_) {
            ++broughtForward;
            return;
        }
        open_ = true;
        shownTexts = texts;
        shownPlace = place;
        model_ = &model;
        actions_ = &actions;
    }
    bool IsOpen() const override { return open_; }
    void RowsChanged() override { ++rowsChanged; }
    void SetThumbnail(PictureList::Key key, const Bitmap& thumbnail) override {
        thumbnails[key] = thumbnail.Width();
    }
    void Close() override { open_ = false; }

    // The user closes the window.
    void CloseByUser() {
        open_ = false;
        actions_->ListClosed();
    }
    // Enter on the selected row.
    void ChooseSelected() {
        if (const auto chosen = model_->Chosen()) actions_->SetAsWallpaper(*chosen);
    }
    PictureList& Model() { return *model_; }
    PictureListActions& Actions() { return *actions_; }

    int opened = 0;
    int broughtForward = 0;
    int rowsChanged = 0;
    PictureListTexts shownTexts;
    PictureListPlace shownPlace;
    std::map<PictureList::Key, int> thumbnails;

private:
    bool open_ = false;
    PictureList* model_ = nullptr;
    PictureListActions* actions_ = nullptr;
};

}  // namespace orvane
