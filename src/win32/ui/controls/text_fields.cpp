#include "win32/ui/controls/text_fields.h"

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

UpDownWindow::UpDownWindow(UpDown& upDown, const ControlWindowArgs& args)
    : ControlWindow(upDown, args), upDown_(upDown) {
    // No UDS_SETBUDDYINT (the control writes the text) and no alignment
    // flag (the window keeps its own place beside the field).
    Create(UPDOWN_CLASSW, UDS_ARROWKEYS | UDS_NOTHOUSANDS | NavigationStyle(false));
}

void UpDownWindow::Connect() {
    // The field's arrow keys step the position too.
    if (auto* buddy = dynamic_cast<ControlWindow*>(upDown_.Buddy().Peer()))
        SendMessageW(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy->Handle()), 0);
    SendMessageW(Handle(), UDM_SETRANGE32, WPARAM(upDown_.Minimum()), LPARAM(upDown_.Maximum()));
    UDACCEL oneStep{0, 1};  // no faster steps while a button is held
    SendMessageW(Handle(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&oneStep));
    ShowPosition();
}

LRESULT UpDownWindow::Notify(const NMHDR& header) {
    if (header.code != UDN_DELTAPOS) return 0;
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    upDown_.Step(change.iDelta > 0 ? 1 : -1);
    ShowPosition();
    return TRUE;  // the window keeps the position just shown
}

void UpDownWindow::ShowPosition() { SendMessageW(Handle(), UDM_SETPOS32, 0, upDown_.Position()); }

}  // namespace orvane
