#include "win32/picture_list/picture_list_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <array>

#include "win32/base/system_error.h"
#include "win32/base/utf.h"
#include "win32/picture_list/list_cells.h"

namespace orvane {
namespace {

constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kFrameExStyle = WS_EX_CONTROLPARENT;

enum ControlId : WORD {
    kSearchId = 200,
    kListId = 201,
    kSetAsWallpaperId = 101,
    kOpenPictureId = 102,
    kShowInFolderId = 103,
    kNeverShowId = 104,
    kDeletePictureId = 105,
    kCloseId = 106,
};

// Measures at 96 dots per inch.
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kEditHeight = 23;
constexpr int kButtonHeight = 25;
constexpr int kButtonMinWidth = 75;
constexpr int kButtonPadding = 20;
constexpr int kMinClientWidth = 320;
constexpr int kMinClientHeight = 240;
constexpr std::array<int, size_t(ListColumn::Count)> kColumnWidths = {190, 170, 95, 90, 120, 110};

WNDCLASSEXW FrameClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.lpfnWndProc = procedure;
    description.hInstance = instance;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    description.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    description.lpszClassName = kPictureListClassName;
    return description;
}

int TextWidth(HWND window, HFONT font, const std::wstring& text) {
    const ReleaseDcScope dc(window);
    const SelectObjectScope selected(dc.Get(), font);
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), text.c_str(), int(text.size()), &size);
    return size.cx;
}

}  // namespace

PictureListWindowWin32::PictureListWindowWin32(HINSTANCE instance, ErrorReporter& reporter)
    : instance_(instance), reporter_(reporter), class_(FrameClass(instance, Procedure)) {}

PictureListWindowWin32::~PictureListWindowWin32() { Close(); }

void PictureListWindowWin32::Open(const PictureListTexts& texts, const PictureListPlace& place, PictureList& model,
                                  PictureListActions& actions) {
    if (window_) {
        if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
        SetForegroundWindow(window_);
        return;
    }
    texts_ = texts;
    model_ = &model;
    actions_ = &actions;
    try {
        CreateFrame(place);
        CreateControls();
        ShowRows();
    } catch (...) {
        Close();
        throw;
    }
    ShowWindow(window_, SW_SHOW);
    // Asked from the tray menu, which lets the program come to the front.
    SetForegroundWindow(window_);
    SetFocus(search_);
}

void PictureListWindowWin32::Close() {
    if (window_) DestroyWindow(window_);
}

void PictureListWindowWin32::RowsChanged() {
    if (!window_) return;
    thumbnails_->Clear();
    ShowRows();
}

void PictureListWindowWin32::SetThumbnail(PictureList::Key key, const Bitmap& thumbnail) {
    if (!window_) return;
    thumbnails_->Set(key, thumbnail);
    if (const std::optional<size_t> index = model_->IndexOf(key)) ListView_RedrawItems(list_, int(*index), int(*index));
}

// ---------------------------------------------------------------- creation

// On the monitor of the place, centred on its work area, the client area
// the options window's at that monitor's scale.
void PictureListWindowWin32::CreateFrame(const PictureListPlace& place) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{place.x, place.y}, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    if (!CreateWindowExW(kFrameExStyle, kPictureListClassName, WideFromUtf8(texts_.title).c_str(), kFrameStyle,
                         area.left, area.top, 100, 100, nullptr, nullptr, instance_, this))
        ThrowLastError("CreateWindowExW (full list)");
    scale_ = DpiScale(WindowDpi(window_));
    fonts_ = DialogFonts::ForDpi(scale_.Dpi());
    const int clientWidth = std::max(place.clientWidth, kMinClientWidth);
    const int clientHeight = std::max(place.clientHeight, kMinClientHeight);
    const SIZE size = WindowSizeForClient(scale_(clientWidth), scale_(clientHeight), kFrameStyle, kFrameExStyle,
                                          scale_.Dpi());
    const int left = area.left + std::max(0L, (area.right - area.left - size.cx) / 2);
    const int top = area.top + std::max(0L, (area.bottom - area.top - size.cy) / 2);
    SetWindowPos(window_, nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PictureListWindowWin32::CreateControls() {
    const auto child = [this](const wchar_t* className, const std::string& text, DWORD style, WORD id,
                              DWORD exStyle = 0) {
        const HWND control = CreateWindowExW(exStyle, className, WideFromUtf8(text).c_str(),
                                             WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, window_,
                                             reinterpret_cast<HMENU>(uintptr_t(id)), instance_, nullptr);
        if (!control) ThrowLastError("CreateWindowExW (full list control)");
        return control;
    };
    searchLabel_ = child(L"Static", texts_.searchLabel, SS_LEFT | SS_CENTERIMAGE, 0xFFFF);
    search_ = child(L"Edit", "", WS_TABSTOP | ES_AUTOHSCROLL, kSearchId, WS_EX_CLIENTEDGE);
    list_ = child(WC_LISTVIEWW, "",
                  WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS, kListId,
                  WS_EX_CLIENTEDGE);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    const std::pair<WORD, const std::string*> buttons[] = {
        {kSetAsWallpaperId, &texts_.setAsWallpaper}, {kOpenPictureId, &texts_.openPicture},
        {kShowInFolderId, &texts_.showInFolder},     {kNeverShowId, &texts_.neverShow},
        {kDeletePictureId, &texts_.deletePicture},   {kCloseId, &texts_.close}};
    for (const auto& [id, caption] : buttons)
        buttons_.push_back(child(L"Button", *caption, WS_TABSTOP | BS_PUSHBUTTON, id));
    AddColumns();
    ApplyDpi(scale_.Dpi());
}

void PictureListWindowWin32::AddColumns() {
    const std::string* captions[] = {&texts_.nameColumn,  &texts_.folderColumn, &texts_.pixelsColumn,
                                     &texts_.bytesColumn, &texts_.dateColumn,   &texts_.marksColumn};
    for (int column = 0; column < int(ListColumn::Count); ++column) {
        std::wstring caption = WideFromUtf8(*captions[column]);
        LVCOLUMNW description{};
        description.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        description.fmt = ListColumn(column) == ListColumn::Bytes ? LVCFMT_RIGHT : LVCFMT_LEFT;
        description.pszText = caption.data();
        description.cx = kColumnWidths[size_t(column)];
        ListView_InsertColumn(list_, column, &description);
    }
}

// Fonts, thumbnails, columns and layout at the window's scale of now.
void PictureListWindowWin32::ApplyDpi(UINT dpi) {
    const DpiScale old = scale_;
    scale_ = DpiScale(dpi);
    fonts_ = DialogFonts::ForDpi(dpi);
    for (HWND control : {searchLabel_, search_, list_}) SendMessageW(control, WM_SETFONT, WPARAM(fonts_.text.get()), TRUE);
    for (HWND button : buttons_) SendMessageW(button, WM_SETFONT, WPARAM(fonts_.text.get()), TRUE);
    // The thumbnails made for the old side are dropped; the rows in view
    // are asked for again with the next cache hint.
    auto thumbnails = std::make_unique<ThumbnailImages>(scale_(kThumbnailSide));
    ListView_SetImageList(list_, thumbnails->Handle(), LVSIL_SMALL);
    thumbnails_ = std::move(thumbnails);
    for (int column = 0; column < int(ListColumn::Count); ++column) {
        const int width = ListView_GetColumnWidth(list_, column);
        ListView_SetColumnWidth(list_, column, MulDiv(width, int(dpi), int(old.Dpi())));
    }
    Layout();
}

// The search box along the top, the buttons along the bottom (wrapped onto
// more rows when the window is narrow), the list between them.
void PictureListWindowWin32::Layout() {
    RECT client{};
    GetClientRect(window_, &client);
    const int margin = scale_(kMargin);
    const int gap = scale_(kGap);
    const int width = client.right - 2 * margin;
    const int labelWidth = TextWidth(window_, fonts_.text.get(), WideFromUtf8(texts_.searchLabel)) + gap;
    MoveWindow(searchLabel_, margin, margin, labelWidth, scale_(kEditHeight), TRUE);
    MoveWindow(search_, margin + labelWidth, margin, std::max(0, width - labelWidth), scale_(kEditHeight), TRUE);

    std::vector<RECT> places;
    int x = 0;
    int row = 0;
    for (HWND button : buttons_) {
        wchar_t caption[128] = {};
        GetWindowTextW(button, caption, 128);
        const int buttonWidth = std::max(scale_(kButtonMinWidth),
                                         TextWidth(window_, fonts_.text.get(), caption) + scale_(kButtonPadding));
        if (x > 0 && x + buttonWidth > width) {
            x = 0;
            ++row;
        }
        places.push_back(RECT{x, row, x + buttonWidth, 0});
        x += buttonWidth + gap;
    }
    const int rows = row + 1;
    const int buttonHeight = scale_(kButtonHeight);
    const int buttonsTop = client.bottom - margin - rows * buttonHeight - (rows - 1) * gap;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const RECT& place = places[i];
        MoveWindow(buttons_[i], margin + place.left, buttonsTop + place.top * (buttonHeight + gap),
                   place.right - place.left, buttonHeight, TRUE);
    }
    const int listTop = margin + scale_(kEditHeight) + gap;
    MoveWindow(list_, margin, listTop, width, std::max(0, buttonsTop - gap - listTop), TRUE);
}

// ---------------------------------------------------------------- rows

void PictureListWindowWin32::ShowRows() {
    ListView_SetItemCountEx(list_, int(model_->Count()), 0);
    ShowSelection();
    InvalidateRect(list_, nullptr, TRUE);
}

void PictureListWindowWin32::ShowSelection() {
    selecting_ = true;
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (const std::optional<size_t> selected = model_->Selected()) {
        ListView_SetItemState(list_, int(*selected), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list_, int(*selected), FALSE);
    }
    selecting_ = false;
    UpdateButtons();
}

void PictureListWindowWin32::UpdateButtons() {
    const std::optional<std::string> path = SelectedPath();
    for (HWND button : buttons_)
        if (GetDlgCtrlID(button) != kCloseId) EnableWindow(button, path.has_value());
    const bool neverShown = path && actions_->IsNeverShown(*path);
    SetWindowTextW(GetDlgItem(window_, kNeverShowId),
                   WideFromUtf8(neverShown ? texts_.showAgain : texts_.neverShow).c_str());
}

std::optional<std::string> PictureListWindowWin32::SelectedPath() const { return model_ ? model_->Chosen() : std::nullopt; }

void PictureListWindowWin32::FilterFromSearchBox() {
    const int length = GetWindowTextLengthW(search_);
    std::wstring text(size_t(length) + 1, L'\0');
    GetWindowTextW(search_, text.data(), length + 1);
    text.resize(size_t(length));
    model_->SetFilter(Utf8FromWide(text));
    ShowRows();
}

void PictureListWindowWin32::Choose() {
    if (const std::optional<std::string> path = SelectedPath()) actions_->SetAsWallpaper(*path);
}

void PictureListWindowWin32::Act(WORD id) {
    const std::optional<std::string> path = SelectedPath();
    if (id == kCloseId) {
        Close();
        return;
    }
    if (!path) return;
    switch (id) {
    case kSetAsWallpaperId: actions_->SetAsWallpaper(*path); break;
    case kOpenPictureId: actions_->OpenPicture(*path); break;
    case kShowInFolderId: actions_->ShowPictureInFolder(*path); break;
    case kNeverShowId:
        if (actions_->IsNeverShown(*path))
            actions_->ShowPictureAgain(*path);
        else
            actions_->NeverShowPicture(*path);
        break;
    case kDeletePictureId: actions_->DeletePicture(*path); break;
    default: return;
    }
    if (window_) UpdateButtons();
}

// ---------------------------------------------------------------- messages

bool PictureListWindowWin32::PreTranslate(MSG& message) {
    if (!window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
    if (message.message == WM_KEYDOWN) {
        switch (message.wParam) {
        case VK_ESCAPE: Close(); return true;
        case VK_RETURN:
            if (message.hwnd != search_ && message.hwnd != list_) break;
            Guarded([this] { Choose(); });
            return true;
        case VK_DOWN:
            if (message.hwnd != search_) break;
            SetFocus(list_);
            if (!model_->Selected() && model_->Count() > 0) {
                model_->Select(0);
                ShowSelection();
            }
            return true;
        default: break;
        }
    }
    return IsDialogMessageW(window_, &message) != FALSE;
}

LRESULT CALLBACK PictureListWindowWin32::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<PictureListWindowWin32*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<PictureListWindowWin32*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || self->window_ != window) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    bool handled = false;
    self->Guarded([&] {
        result = self->Handle(message, wParam, lParam);
        handled = true;
    });
    return handled ? result : DefWindowProcW(window, message, wParam, lParam);
}

void PictureListWindowWin32::Guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        reporter_.ReportError(error);
    }
}

LRESULT PictureListWindowWin32::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (list_) Layout();
        return 0;
    case WM_GETMINMAXINFO: {
        auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
        const SIZE least =
            WindowSizeForClient(scale_(kMinClientWidth), scale_(kMinClientHeight), kFrameStyle, kFrameExStyle,
                                scale_.Dpi());
        limits.ptMinTrackSize = POINT{least.cx, least.cy};
        return 0;
    }
    case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        ApplyDpi(HIWORD(wParam));
        SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_NOTIFY: return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) != list_) break;
        OnContextMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_CLOSE: Close(); return 0;
    case WM_DESTROY: OnDestroyed(); return 0;
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT PictureListWindowWin32::OnNotify(const NMHDR& header) {
    if (header.hwndFrom != list_) return 0;
    switch (header.code) {
    case LVN_GETDISPINFOW: OnDisplayInfo(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))); break;
    case LVN_ODCACHEHINT: {
        const auto& hint = reinterpret_cast<const NMLVCACHEHINT&>(header);
        std::vector<PictureList::Key> keys;
        for (int i = std::max(hint.iFrom, 0); i <= hint.iTo && size_t(i) < model_->Count(); ++i)
            keys.push_back(model_->KeyAt(size_t(i)));
        if (!keys.empty()) actions_->RowsInView(keys);
        break;
    }
    case LVN_ITEMCHANGED: OnItemChanged(reinterpret_cast<const NMLISTVIEW&>(header)); break;
    case LVN_COLUMNCLICK: {
        const int column = reinterpret_cast<const NMLISTVIEW&>(header).iSubItem;
        const PictureSort sort = ListColumn(column) == ListColumn::Folder ? PictureSort::Folder
                                 : ListColumn(column) == ListColumn::Date ? PictureSort::Date
                                                                           : PictureSort::Name;
        model_->SortBy(sort);
        ShowRows();
        break;
    }
    case NM_DBLCLK:
        if (reinterpret_cast<const NMITEMACTIVATE&>(header).iItem >= 0) Choose();
        break;
    default: break;
    }
    return 0;
}

void PictureListWindowWin32::OnDisplayInfo(NMLVDISPINFOW& info) {
    LVITEMW& item = info.item;
    if (item.iItem < 0 || size_t(item.iItem) >= model_->Count()) return;
    const PictureRow& row = model_->Row(size_t(item.iItem));
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        cellText_ = CellText(row, ListColumn(item.iSubItem), texts_);
        lstrcpynW(item.pszText, cellText_.c_str(), item.cchTextMax);
    }
    if (item.mask & LVIF_IMAGE) item.iImage = item.iSubItem == 0 ? thumbnails_->ImageOf(model_->KeyAt(size_t(item.iItem))) : -1;
}

// The user's selection becomes the model's.
void PictureListWindowWin32::OnItemChanged(const NMLISTVIEW& change) {
    if (selecting_ || !(change.uChanged & LVIF_STATE)) return;
    if (((change.uOldState ^ change.uNewState) & LVIS_SELECTED) == 0) return;
    const int selected = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    if (selected >= 0)
        model_->Select(size_t(selected));
    else
        model_->ClearSelection();
    UpdateButtons();
}

void PictureListWindowWin32::OnCommand(WORD id, WORD code) {
    if (id == kSearchId) {
        if (code == EN_CHANGE) FilterFromSearchBox();
        return;
    }
    if (code == BN_CLICKED) Act(id);
}

// At the row clicked, or under the selected row from the keyboard.
void PictureListWindowWin32::OnContextMenu(int x, int y) {
    const std::optional<size_t> selected = model_->Selected();
    if (!selected) return;
    if (x == -1 && y == -1) {
        RECT row{};
        ListView_GetItemRect(list_, int(*selected), &row, LVIR_LABEL);
        POINT point{row.left, row.bottom};
        ClientToScreen(list_, &point);
        x = point.x;
        y = point.y;
    }
    const DestroyMenuPtr menu(CreatePopupMenu());
    const std::string& never = actions_->IsNeverShown(*SelectedPath()) ? texts_.showAgain : texts_.neverShow;
    const std::pair<WORD, const std::string*> items[] = {
        {kSetAsWallpaperId, &texts_.setAsWallpaper}, {kOpenPictureId, &texts_.openPicture},
        {kShowInFolderId, &texts_.showInFolder},     {kNeverShowId, &never},
        {kDeletePictureId, &texts_.deletePicture}};
    for (const auto& [id, caption] : items) AppendMenuW(menu.get(), MF_STRING, id, WideFromUtf8(*caption).c_str());
    SetMenuDefaultItem(menu.get(), kSetAsWallpaperId, FALSE);
    const auto chosen = WORD(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, window_, nullptr));
    if (chosen) Act(chosen);
}

void PictureListWindowWin32::OnDestroyed() {
    window_ = nullptr;
    searchLabel_ = search_ = list_ = nullptr;
    buttons_.clear();
    if (actions_) actions_->ListClosed();
}

}  // namespace orvane
