#include "platform/win32/combo_box_window.h"

#include "platform/win32/utf.h"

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
        if (comboBox_.OnExit) comboBox_.OnExit();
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
