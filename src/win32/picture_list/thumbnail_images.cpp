#include "win32/picture_list/thumbnail_images.h"

#include <algorithm>

#include "win32/base/handles.h"
#include "win32/base/system_error.h"
#include "win32/ui/dib_image.h"

namespace orvane {

ThumbnailImages::ThumbnailImages(int side) : side_(side) {
    list_ = ImageList_Create(side, side, ILC_COLOR32, 1, 64);
    if (!list_) ThrowLastError("ImageList_Create");
    AddPlaceholder();
}

ThumbnailImages::~ThumbnailImages() { ImageList_Destroy(list_); }

int ThumbnailImages::ImageOf(PictureList::Key key) const {
    const auto found = images_.find(key);
    return found == images_.end() ? 0 : found->second;
}

void ThumbnailImages::Set(PictureList::Key key, const Bitmap& thumbnail) {
    const DeleteObjectPtr<HBITMAP> square(Square(&thumbnail));
    if (!square) return;
    const auto found = images_.find(key);
    if (found != images_.end()) {
        ImageList_Replace(list_, found->second, square.get(), nullptr);
        return;
    }
    if (images_.size() >= kMostThumbnails) {
        // The image of the row made longest ago takes this one: the rows of
        // a long scroll do not pile up in memory.
        const PictureList::Key oldest = order_.front();
        order_.pop_front();
        const int index = images_.at(oldest);
        images_.erase(oldest);
        if (ImageList_Replace(list_, index, square.get(), nullptr)) {
            images_[key] = index;
            order_.push_back(key);
        }
        return;
    }
    const int index = ImageList_Add(list_, square.get(), nullptr);
    if (index >= 0) {
        images_[key] = index;
        order_.push_back(key);
    }
}

void ThumbnailImages::Clear() {
    ImageList_RemoveAll(list_);
    images_.clear();
    order_.clear();
    AddPlaceholder();
}

void ThumbnailImages::AddPlaceholder() {
    const DeleteObjectPtr<HBITMAP> square(Square(nullptr));
    if (square) ImageList_Add(list_, square.get(), nullptr);
}

// A square of the window's colour with the thumbnail fitted in its middle;
// the placeholder, a light frame in it.
HBITMAP ThumbnailImages::Square(const Bitmap* thumbnail) const {
    const ReleaseDcScope screen(nullptr);
    const HBITMAP square = CreateCompatibleBitmap(screen.Get(), side_, side_);
    if (!square) return nullptr;
    const DeleteDcPtr dc(CreateCompatibleDC(screen.Get()));
    const SelectObjectScope selected(dc.get(), square);
    const RECT whole{0, 0, side_, side_};
    FillRect(dc.get(), &whole, GetSysColorBrush(COLOR_WINDOW));
    if (!thumbnail || thumbnail->Width() <= 0 || thumbnail->Height() <= 0) {
        const int inset = std::max(2, side_ / 8);
        RECT frame{inset, inset, side_ - inset, side_ - inset};
        FillRect(dc.get(), &frame, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(dc.get(), &frame, GetSysColorBrush(COLOR_3DSHADOW));
        return square;
    }
    const DibImage image = DibImage::FromBitmap(*thumbnail);
    const double scale = std::min(1.0, std::min(double(side_) / image.Width(), double(side_) / image.Height()));
    const int width = std::max(1, int(image.Width() * scale));
    const int height = std::max(1, int(image.Height() * scale));
    const int left = (side_ - width) / 2;
    const int top = (side_ - height) / 2;
    image.Draw(dc.get(), RECT{left, top, left + width, top + height});
    return square;
}

}  // namespace orvane
