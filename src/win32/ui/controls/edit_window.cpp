#include "win32/ui/controls/edit_window.h"

#include "win32/base/utf.h"

namespace orvane {

EditWindow::EditWindow(Edit& edit, const ControlWindowArgs& args) : ControlWindow(edit, args), edit_(edit) {
    Create(L"EDIT", ES_LEFT | ES_AUTOHSCROLL | NavigationStyle(true), WS_EX_CLIENTEDGE, nullptr, edit.Text());
}

void EditWindow::ShowText(const std::string& text) {
    showing_ = true;
    ControlWindow::ShowText(text);
    showing_ = false;
}

void EditWindow::SelectAllText() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

void EditWindow::Command(WORD code) {
    switch (code) {
    case EN_CHANGE:
        if (!showing_) edit_.UserEdited(Utf8FromWide(WindowText()));
        break;
    case EN_KILLFOCUS:
        if (edit_.OnExit) edit_.OnExit();
        break;
    }
}

}  // namespace orvane
