#pragma once

#include <string>
#include <vector>

#include "image/bitmap.h"
#include "picture_list/picture_list.h"

namespace orvane {

// What the full list's window shows in the user's language.
struct PictureListTexts {
    std::string title;
    std::string searchLabel;
    std::string nameColumn, folderColumn, pixelsColumn, bytesColumn, dateColumn, marksColumn;
    std::string onlineOnlyMark, unreadableMark, neverShownMark;
    std::string setAsWallpaper, openPicture, showInFolder, neverShow, showAgain, deletePicture;
    std::string close;
};

// What the window asks of the program, each with the picture's path.
class PictureListActions {
public:
    virtual ~PictureListActions() = default;
    // The choice: Enter or a double click on a row, "Set as wallpaper".
    virtual void SetAsWallpaper(const std::string& path) = 0;
    virtual void OpenPicture(const std::string& path) = 0;
    virtual void ShowPictureInFolder(const std::string& path) = 0;
    virtual void NeverShowPicture(const std::string& path) = 0;
    virtual void ShowPictureAgain(const std::string& path) = 0;
    // Whether the menu offers "Show this picture again" in place of
    // "Never show this picture".
    virtual bool IsNeverShown(const std::string& path) = 0;
    virtual void DeletePicture(const std::string& path) = 0;
    // The rows the list view shows now (or is about to), first to last in
    // view, so that their thumbnails can be asked for.
    virtual void RowsInView(const std::vector<PictureList::Key>& keys) = 0;
    // The window has been closed by the user.
    virtual void ListClosed() = 0;
};

// Where the list was asked for: a point of the screen (the tray menu's),
// whose monitor the window opens on, and the size the options window has
// there, in pixels at 96 dots per inch.
struct PictureListPlace {
    int x = 0;
    int y = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};

// The full list's window, one at a time: a search box over a list of the
// model's rows in view, a thumbnail beside each name, a menu and buttons
// for the selected picture. The window reads and filters, sorts and selects
// `model`, which with `actions` must outlive it or Close.
class PictureListWindow {
public:
    virtual ~PictureListWindow() = default;
    // Opens the window, or brings the one open forward.
    virtual void Open(const PictureListTexts& texts, const PictureListPlace& place, PictureList& model,
                      PictureListActions& actions) = 0;
    virtual bool IsOpen() const = 0;
    // The model's rows have changed (a rescan): shown again, the selection
    // as the model keeps it.
    virtual void RowsChanged() = 0;
    // The thumbnail of a row, as the program made it; a row without one
    // shows a plain placeholder.
    virtual void SetThumbnail(PictureList::Key key, const Bitmap& thumbnail) = 0;
    virtual void Close() = 0;
};

}  // namespace orvane
