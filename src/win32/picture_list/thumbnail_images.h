#pragma once

#include <windows.h>
#include <commctrl.h>

#include <deque>
#include <unordered_map>

#include "image/bitmap.h"
#include "picture_list/picture_list.h"

namespace orvane {

// The side of a row's thumbnail at 96 dots per inch.
inline constexpr int kThumbnailSide = 48;
// The thumbnails kept at most, many screens of rows: a row scrolled out of
// them long ago shows its placeholder again until the program sends its
// thumbnail anew.
inline constexpr size_t kMostThumbnails = 400;

// The list view's image list: a plain placeholder first, then each row's
// thumbnail as it arrives, drawn centred on a square of the side.
class ThumbnailImages {
public:
    explicit ThumbnailImages(int side);
    ~ThumbnailImages();
    ThumbnailImages(const ThumbnailImages&) = delete;
    ThumbnailImages& operator=(const ThumbnailImages&) = delete;

    HIMAGELIST Handle() const { return list_; }
    int Side() const { return side_; }
    // The image of the row: its thumbnail, or the placeholder's 0.
    int ImageOf(PictureList::Key key) const;
    void Set(PictureList::Key key, const Bitmap& thumbnail);
    // The rows have new keys: their thumbnails are dropped.
    void Clear();

private:
    HBITMAP Square(const Bitmap* thumbnail) const;
    void AddPlaceholder();

    int side_;
    HIMAGELIST list_ = nullptr;
    std::unordered_map<PictureList::Key, int> images_;
    std::deque<PictureList::Key> order_;  // the keys of images_, first made first
};

}  // namespace orvane
