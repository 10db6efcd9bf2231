#include "win32/ui/more_folders/more_folders_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <string>

#include "base/error.h"
#include "more_folders/more_folders_list.h"
#include "win32/base/system_error.h"
#include "win32/base/utf.h"
#include "win32/ui/dialogs/dialog_template.h"
#include "win32/ui/dialogs/dialog_text_measure.h"
#include "win32/ui/dpi_scaling.h"

namespace orvane {
namespace {

// In dialog units, as the About box.
constexpr int kMargin = 7;
constexpr int kTextHeight = 8;
constexpr int kButtonHeight = 14;
constexpr int kButtonMinWidth = 50;
constexpr int kButtonTextPadding = 10;
constexpr int kButtonGap = 4;
constexpr int kListWidth = 280;
constexpr int kListHeight = 110;

constexpr WORD kListId = 101;
constexpr WORD kAddId = 102;
constexpr WORD kRemoveId = 103;
constexpr WORD kNoId = 0xFFFF;

int ButtonWidth(const DialogTextMeasure& measure, const std::string& caption) {
    return std::max(kButtonMinWidth, measure.Width(WideFromUtf8(caption)) + kButtonTextPadding);
}

DialogTemplate BuildTemplate(const MoreFoldersDialogContent& content, UINT dpi, bool owned) {
    const DialogTextMeasure measure(dpi);
    const int addWidth = ButtonWidth(measure, content.addCaption);
    const int removeWidth = ButtonWidth(measure, content.removeCaption);
    const int okWidth = ButtonWidth(measure, content.okCaption);
    const int cancelWidth = ButtonWidth(measure, content.cancelCaption);
    const int buttonsWidth = addWidth + removeWidth + okWidth + cancelWidth + 3 * kButtonGap + 2 * kMargin;
    const int width = std::max({kListWidth, measure.Width(WideFromUtf8(content.listCaption)), buttonsWidth}) +
                      2 * kMargin;
    const int listTop = kMargin + kTextHeight + 3;
    const int buttonsTop = listTop + kListHeight + kMargin;
    const int height = buttonsTop + kButtonHeight + kMargin;

    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    if (!owned) style |= DS_SETFOREGROUND;
    DialogTemplate dialog(style, 0, WideFromUtf8(content.title), SIZE{width, height}, 8, L"MS Shell Dlg 2");
    dialog.AddControl(L"Static", WideFromUtf8(content.listCaption), SS_LEFT | SS_NOPREFIX,
                      RECT{kMargin, kMargin, width - kMargin, kMargin + kTextHeight}, kNoId);
    dialog.AddControl(WC_LISTVIEWW, L"",
                      LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                      RECT{kMargin, listTop, width - kMargin, listTop + kListHeight}, kListId);
    const auto button = [&](const std::string& caption, DWORD kind, int left, int buttonWidth, WORD id) {
        dialog.AddControl(L"Button", WideFromUtf8(caption), kind | WS_TABSTOP,
                          RECT{left, buttonsTop, left + buttonWidth, buttonsTop + kButtonHeight}, id);
    };
    button(content.addCaption, BS_PUSHBUTTON, kMargin, addWidth, kAddId);
    button(content.removeCaption, BS_PUSHBUTTON, kMargin + addWidth + kButtonGap, removeWidth, kRemoveId);
    button(content.okCaption, BS_DEFPUSHBUTTON, width - kMargin - cancelWidth - kButtonGap - okWidth, okWidth, IDOK);
    button(content.cancelCaption, BS_PUSHBUTTON, width - kMargin - cancelWidth, cancelWidth, IDCANCEL);
    return dialog;
}

// The dialog's state, reached from its procedure through DWLP_USER.
class MoreFoldersWindow {
public:
    explicit MoreFoldersWindow(const MoreFoldersDialogContent& content)
        : content_(content), list_(content.mainFolder, content.folders) {}

    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    std::optional<std::vector<PictureFolder>> chosen;
    std::exception_ptr error;

private:
    INT_PTR Handle(UINT message, WPARAM wParam);
    void OnInit();
    void OnCommand(WORD id);
    void Add();
    void Remove();
    void TakeChecks();
    void ShowRow(size_t index);
    void FitColumn();
    HWND List() const { return GetDlgItem(dialog_, kListId); }

    const MoreFoldersDialogContent& content_;
    MoreFoldersList list_;
    HWND dialog_ = nullptr;
};

INT_PTR CALLBACK MoreFoldersWindow::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<MoreFoldersWindow*>(lParam)->dialog_ = dialog;
    }
    auto* self = reinterpret_cast<MoreFoldersWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self) return FALSE;
    // No exception may cross the dialog manager's frames.
    try {
        return self->Handle(message, wParam);
    } catch (...) {
        self->error = std::current_exception();
        self->chosen.reset();
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
}

INT_PTR MoreFoldersWindow::Handle(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_INITDIALOG: OnInit(); return TRUE;  // the focus goes to the list
    case WM_COMMAND: OnCommand(LOWORD(wParam)); return TRUE;
    // The dialog manager scales the box and its controls to the new
    // display; the list's column is ours to widen with it.
    case WM_SIZE: FitColumn(); return FALSE;
    default: return FALSE;
    }
}

void MoreFoldersWindow::OnInit() {
    const HWND list = List();
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    ListView_InsertColumn(list, 0, &column);
    for (size_t index = 0; index < list_.Folders().size(); ++index) ShowRow(index);
    FitColumn();
    if (!list_.Folders().empty()) ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The column fills the list's width, less a vertical scroll bar's.
void MoreFoldersWindow::FitColumn() {
    RECT client{};
    GetClientRect(List(), &client);
    ListView_SetColumnWidth(List(), 0, std::max<LONG>(client.right - client.left, 50));
}

void MoreFoldersWindow::ShowRow(size_t index) {
    const PictureFolder& folder = list_.Folders()[index];
    std::wstring text = WideFromUtf8(folder.path);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = int(index);
    item.pszText = text.data();
    const int row = ListView_InsertItem(List(), &item);
    if (row < 0) throw Error("The folder could not be added to the list");
    ListView_SetCheckState(List(), row, folder.includeSubfolders);
}

// The list view holds the checks: they are read back before any change of
// the rows and at OK.
void MoreFoldersWindow::TakeChecks() {
    for (size_t index = 0; index < list_.Folders().size(); ++index)
        list_.SetIncludeSubfolders(index, ListView_GetCheckState(List(), int(index)) != 0);
}

void MoreFoldersWindow::Add() {
    if (!content_.pickFolder) return;
    const std::optional<std::string> folder = content_.pickFolder();
    if (!folder) return;
    TakeChecks();
    if (!list_.Add(*folder)) return;
    const size_t index = list_.Folders().size() - 1;
    ShowRow(index);
    ListView_SetItemState(List(), int(index), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(List(), int(index), FALSE);
}

void MoreFoldersWindow::Remove() {
    const int row = ListView_GetNextItem(List(), -1, LVNI_SELECTED);
    if (row < 0) return;
    TakeChecks();
    list_.Remove(size_t(row));
    ListView_DeleteItem(List(), row);
    const int count = ListView_GetItemCount(List());
    if (count > 0) {
        const int next = std::min(row, count - 1);
        ListView_SetItemState(List(), next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    SetFocus(List());
}

void MoreFoldersWindow::OnCommand(WORD id) {
    switch (id) {
    case kAddId: Add(); break;
    case kRemoveId: Remove(); break;
    case IDOK:
        TakeChecks();
        chosen = list_.Folders();
        EndDialog(dialog_, IDOK);
        break;
    case IDCANCEL: EndDialog(dialog_, IDCANCEL); break;
    default: break;
    }
}

}  // namespace

std::optional<std::vector<PictureFolder>> ShowMoreFoldersDialog(HINSTANCE instance, HWND owner,
                                                                const MoreFoldersDialogContent& content) {
    const DialogTemplate dialogTemplate = BuildTemplate(content, WindowDpi(owner), owner != nullptr);
    MoreFoldersWindow window(content);
    const INT_PTR result = DialogBoxIndirectParamW(instance, dialogTemplate.Get(), owner,
                                                   &MoreFoldersWindow::Procedure, reinterpret_cast<LPARAM>(&window));
    if (result == -1) ThrowLastError("DialogBoxIndirectParamW");
    if (window.error) std::rethrow_exception(window.error);
    return window.chosen;
}

}  // namespace orvane
