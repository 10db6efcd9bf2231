#include "win32/ui/controls/combo_box_window.h"

#include <commctrl.h>

#include "win32/base/utf.h"

namespace orvane {
namespace {

// Height of the open list, at 96 dpi.
constexpr int kDropDownHeight = 160;

}  // namespace

ComboBoxWindow::ComboBoxWindow(ComboBox& comboBox, const ControlWindowArgs& args)
    : ControlWindow(comboBox, args), comboBox_(comboBox) {
    Create(L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | NavigationStyle(true), 0, nullptr,
           comboBox.Text());
    ShowItems(comboBox.Items(), comboBox.ItemIndex());
    ShowText(comboBox.Text());
    // The edit part learns where the focus goes (WM_KILLFOCUS), which the
    // box's own CBN_KILLFOCUS does not tell.
    edit_ = FindWindowExW(Handle(), nullptr, L"EDIT", nullptr);
    if (edit_) SetWindowSubclass(edit_, &ComboBoxWindow::EditProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
}

ComboBoxWindow::~ComboBoxWindow() {
    if (edit_) RemoveWindowSubclass(edit_, &ComboBoxWindow::EditProcedure, 1);
}

// Enter in the text, while the list is closed, is the box's own: the
// dialog navigation would press the default button with it. The edit part
// is asked (WM_GETDLGCODE) before the key goes anywhere; the key down then
// reaches it, and its character would only beep.
LRESULT CALLBACK ComboBoxWindow::EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR self) {
    auto* box = reinterpret_cast<ComboBoxWindow*>(self);
    switch (message) {
    case WM_KILLFOCUS: box->focusGoesTo_ = reinterpret_cast<HWND>(wParam); break;
    case WM_GETDLGCODE: {
        const auto* asked = reinterpret_cast<const MSG*>(lParam);
        if (asked && asked->message == WM_KEYDOWN && asked->wParam == VK_RETURN && !box->ListOpen())
            return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTALLKEYS;
        break;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && !box->ListOpen()) {
            box->Host().Guarded([box] { box->comboBox_.UserPressedEnter(); });
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r' && !box->ListOpen()) return 0;
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

bool ComboBoxWindow::ListOpen() const { return SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != FALSE; }

bool ComboBoxWindow::FocusStaysInWindow() const {
    if (!edit_) return true;  // no edit part found: as any focus change
    const HWND window = GetAncestor(Handle(), GA_ROOT);
    return focusGoesTo_ && IsWindowVisible(window) && IsChild(window, focusGoesTo_) &&
           focusGoesTo_ != Handle() && !IsChild(Handle(), focusGoesTo_);
}

void ComboBoxWindow::ShowText(const std::string& text) {
    showing_ = true;
    ControlWindow::ShowText(text);
    showing_ = false;
}

void ComboBoxWindow::ShowItems(const std::vector<std::string>& items, int selected) {
    showing_ = true;
    SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items)
        SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(item).c_str()));
    SendMessageW(Handle(), CB_SETCURSEL, WPARAM(selected), 0);
    showing_ = false;
}

void ComboBoxWindow::SelectAllText() { SendMessageW(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1)); }

void ComboBoxWindow::Command(WORD code) {
    switch (code) {
    case CBN_SELCHANGE: {
        const LRESULT index = SendMessageW(Handle(), CB_GETCURSEL, 0, 0);
        if (index != CB_ERR) comboBox_.UserSelected(int(index));
        break;
    }
    case CBN_EDITCHANGE:
        if (!showing_) comboBox_.UserEdited(Utf8FromWide(WindowText()));
        break;
    case CBN_KILLFOCUS:
        if (comboBox_.OnExit && FocusStaysInWindow()) comboBox_.OnExit();
        break;
    }
}

// The window's height includes the open list; the closed box takes its
// height from the font.
RECT ComboBoxWindow::Placement(const RECT& rect) {
    RECT withList = rect;
    withList.bottom += Host().Scale()(kDropDownHeight);
    return withList;
}

}  // namespace orvane
