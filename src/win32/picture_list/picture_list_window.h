#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "picture_list/picture_list_window.h"
#include "win32/base/error_reporter.h"
#include "win32/base/handles.h"
#include "win32/picture_list/thumbnail_images.h"
#include "win32/ui/dialogs/dialog_fonts.h"
#include "win32/ui/dpi_scaling.h"

namespace orvane {

// The window class of the full list, by which the tests find it.
inline constexpr const wchar_t* kPictureListClassName = L"OrvanePictureList";

// The full list on Windows: a resizable top-level window with a search box
// over a virtual report list view (LVS_OWNERDATA: it asks for the cells of
// the rows it draws, so 50,000 rows open at once) and the buttons under it.
// Keys: typing filters, Down goes from the search box to the list, Enter
// and a double click choose, Esc closes, Tab moves between the controls
// (the main loop hands it its messages through PreTranslate).
class PictureListWindowWin32 final : public PictureListWindow {
public:
    PictureListWindowWin32(HINSTANCE instance, ErrorReporter& reporter);
    ~PictureListWindowWin32() override;
    PictureListWindowWin32(const PictureListWindowWin32&) = delete;
    PictureListWindowWin32& operator=(const PictureListWindowWin32&) = delete;

    void Open(const PictureListTexts& texts, const PictureListPlace& place, PictureList& model,
              PictureListActions& actions) override;
    bool IsOpen() const override { return window_ != nullptr; }
    void RowsChanged() override;
    void SetThumbnail(PictureList::Key key, const Bitmap& thumbnail) override;
    void Close() override;

    // A message of the main loop: true when the window took it (its keys).
    bool PreTranslate(MSG& message);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Guarded(const std::function<void()>& action);

    void CreateFrame(const PictureListPlace& place);
    void CreateControls();
    void AddColumns();
    void ApplyDpi(UINT dpi);
    void Layout();
    void ShowRows();
    void ShowSelection();
    void UpdateButtons();

    LRESULT OnNotify(const NMHDR& header);
    void OnDisplayInfo(NMLVDISPINFOW& info);
    void OnItemChanged(const NMLISTVIEW& change);
    void OnCommand(WORD id, WORD code);
    void OnContextMenu(int x, int y);
    void OnDestroyed();
    void FilterFromSearchBox();
    void Choose();
    void Act(WORD id);
    std::optional<std::string> SelectedPath() const;

    HINSTANCE instance_;
    ErrorReporter& reporter_;
    RegisteredWindowClass class_;
    HWND window_ = nullptr;
    HWND searchLabel_ = nullptr;
    HWND search_ = nullptr;
    HWND list_ = nullptr;
    std::vector<HWND> buttons_;
    DpiScale scale_;
    DialogFonts fonts_;
    std::unique_ptr<ThumbnailImages> thumbnails_;
    PictureListTexts texts_;
    PictureList* model_ = nullptr;
    PictureListActions* actions_ = nullptr;
    // Set while the window selects rows itself, whose notifications are
    // then not the user's.
    bool selecting_ = false;
    std::wstring cellText_;
};

}  // namespace orvane
