#include "picture_list/picture_list.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "picture_list/search_folding.h"

namespace orvane {
namespace {

constexpr size_t kHidden = std::numeric_limits<size_t>::max();

}  // namespace

void PictureList::SetRows(std::vector<PictureRow> rows) {
    const std::optional<std::string> selectedPath = selected_ ? std::optional(rows_[*selected_].path) : std::nullopt;
    rows_ = std::move(rows);
    foldedNames_.clear();
    foldedNames_.reserve(rows_.size());
    for (const PictureRow& row : rows_) foldedNames_.push_back(FoldForSearch(row.name));
    selected_.reset();
    Order();
    if (selectedPath) SelectPath(*selectedPath);
}

void PictureList::SetFilter(const std::string& text) {
    filter_ = text;
    foldedFilter_ = FoldForSearch(text);
    ApplyFilter();
}

void PictureList::SortBy(PictureSort sort) { SortBy(sort, sort == sort_ && !descending_); }

void PictureList::SortBy(PictureSort sort, bool descending) {
    sort_ = sort;
    descending_ = descending;
    Order();
}

// The folded names and folders compare as the search sees them: "Été"
// beside "ete", not after "z"; within a folder by name.
void PictureList::Order() {
    sorted_.resize(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) sorted_[i] = Key(i);
    std::vector<std::string> foldedFolders;
    if (sort_ == PictureSort::Folder) {
        foldedFolders.reserve(rows_.size());
        for (const PictureRow& row : rows_) foldedFolders.push_back(FoldForSearch(row.folder));
    }
    const auto before = [&](Key a, Key b) {
        const PictureRow& x = rows_[a];
        const PictureRow& y = rows_[b];
        switch (sort_) {
        case PictureSort::Name: return std::tie(foldedNames_[a], x.path) < std::tie(foldedNames_[b], y.path);
        case PictureSort::Folder:
            return std::tie(foldedFolders[a], foldedNames_[a], x.path) <
                   std::tie(foldedFolders[b], foldedNames_[b], y.path);
        case PictureSort::Date: return std::tie(x.writeTime, x.path) < std::tie(y.writeTime, y.path);
        }
        return false;
    };
    std::stable_sort(sorted_.begin(), sorted_.end(), before);
    if (descending_) std::reverse(sorted_.begin(), sorted_.end());
    ApplyFilter();
}

void PictureList::ApplyFilter() {
    view_.clear();
    placeInView_.assign(rows_.size(), kHidden);
    for (const Key key : sorted_) {
        if (!foldedFilter_.empty() && foldedNames_[key].find(foldedFilter_) == std::string::npos) continue;
        placeInView_[key] = view_.size();
        view_.push_back(key);
    }
    if (selected_ && placeInView_[*selected_] == kHidden) selected_.reset();
}

std::optional<size_t> PictureList::IndexOf(Key key) const {
    if (key >= placeInView_.size() || placeInView_[key] == kHidden) return std::nullopt;
    return placeInView_[key];
}

std::optional<PictureList::Key> PictureList::KeyOfPath(const std::string& path) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].path == path) return Key(i);
    return std::nullopt;
}

void PictureList::SetPixelSize(Key key, int width, int height) {
    if (key >= rows_.size()) return;
    rows_[key].width = width;
    rows_[key].height = height;
}

void PictureList::SetMarks(Key key, const PictureMarks& marks) {
    if (key < rows_.size()) rows_[key].marks = marks;
}

std::optional<size_t> PictureList::Selected() const {
    return selected_ ? IndexOf(*selected_) : std::nullopt;
}

void PictureList::Select(size_t index) {
    if (index < view_.size()) selected_ = view_[index];
}

void PictureList::SelectPath(const std::string& path) {
    selected_ = KeyOfPath(path);
    if (selected_ && !IndexOf(*selected_)) selected_.reset();
}

std::optional<std::string> PictureList::Chosen() const {
    const std::optional<size_t> index = Selected();
    if (!index) return std::nullopt;
    return Row(*index).path;
}

}  // namespace orvane
