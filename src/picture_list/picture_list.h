#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture_list/picture_row.h"

namespace orvane {

enum class PictureSort { Name, Folder, Date };

// The full list of pictures: every row, the rows the filter lets through
// in the order of the sort, and the selection. A row keeps its key (its
// place among the rows given) whatever the filter and the sort; the keys
// are new at each SetRows.
class PictureList {
public:
    using Key = uint32_t;

    // The rows of a new collection: the filter and the sort stay, and the
    // picture selected stays selected when it is still there and in view.
    void SetRows(std::vector<PictureRow> rows);

    // Rows whose name holds `text`, letter case and accents aside; an empty
    // text lets all through. The selection stays when its row stays in view.
    void SetFilter(const std::string& text);
    const std::string& Filter() const { return filter_; }

    // By name, folder or date, ties by path; the sort in force asked again
    // reverses it (the list read backwards).
    void SortBy(PictureSort sort);
    void SortBy(PictureSort sort, bool descending);
    PictureSort Sort() const { return sort_; }
    bool Descending() const { return descending_; }

    // The rows in view, in order.
    size_t Count() const { return view_.size(); }
    const PictureRow& Row(size_t index) const { return rows_[view_[index]]; }
    Key KeyAt(size_t index) const { return view_[index]; }
    // The place in view of a row; nothing when the filter hides it.
    std::optional<size_t> IndexOf(Key key) const;
    std::optional<Key> KeyOfPath(const std::string& path) const;

    size_t RowCount() const { return rows_.size(); }
    const PictureRow& RowOf(Key key) const { return rows_[key]; }
    void SetPixelSize(Key key, int width, int height);
    void SetMarks(Key key, const PictureMarks& marks);

    // The selected row's place in view, none when nothing is selected or
    // its row is filtered out.
    std::optional<size_t> Selected() const;
    void Select(size_t index);
    // The row of that path, when there is one; otherwise nothing selected.
    void SelectPath(const std::string& path);
    void ClearSelection() { selected_.reset(); }
    // The picture the choice makes the wallpaper: the selected row's path,
    // none when no row in view is selected.
    std::optional<std::string> Chosen() const;

private:
    void Order();
    void ApplyFilter();

    std::vector<PictureRow> rows_;
    std::vector<std::string> foldedNames_;  // parallel to rows_
    std::vector<Key> sorted_;               // every key, in the order of the sort
    std::vector<Key> view_;                 // those the filter lets through
    std::vector<size_t> placeInView_;       // by key; kHidden when filtered out
    std::string filter_;
    std::string foldedFilter_;
    PictureSort sort_ = PictureSort::Name;
    bool descending_ = false;
    std::optional<Key> selected_;
};

}  // namespace orvane
