#include "win32/ui/dialogs/about_dialog.h"

#include <algorithm>
#include <exception>
#include <string>

#include "win32/base/system_error.h"
#include "win32/base/utf.h"
#include "win32/ui/dialogs/dialog_fonts.h"
#include "win32/ui/dialogs/dialog_template.h"
#include "win32/ui/dialogs/dialog_text_measure.h"
#include "win32/ui/dpi_scaling.h"

namespace orvane {
namespace {

// In dialog units: a 7-unit margin, lines of text 12 apart, buttons 14
// high and at least 50 wide.
constexpr int kMargin = 7;
constexpr int kLinePitch = 12;
constexpr int kTextHeight = 8;
constexpr int kButtonHeight = 14;
constexpr int kButtonMinWidth = 50;
constexpr int kButtonTextPadding = 10;
constexpr int kButtonGap = 4;
constexpr int kMinTextWidth = 160;

constexpr WORD kLinkId = 101;
constexpr WORD kNoticesId = 102;
constexpr WORD kNoId = 0xFFFF;
constexpr COLORREF kLinkColor = RGB(0, 0, 255);  // as the options window's links

struct AboutTexts {
    std::wstring title, name, version, website, licence, notices, ok;
};

AboutTexts WideTexts(const AboutBoxContent& content) {
    return {WideFromUtf8(content.title),   WideFromUtf8(content.programName),    WideFromUtf8(content.version),
            WideFromUtf8(content.websiteCaption), WideFromUtf8(content.licence), WideFromUtf8(content.noticesCaption),
            WideFromUtf8(content.okCaption)};
}

// Four lines of text, then the notices' button on the left and OK on the
// right; as wide as the widest line or the two buttons.
DialogTemplate BuildTemplate(const AboutTexts& texts, UINT dpi, bool owned) {
    const DialogTextMeasure measure(dpi);
    const std::wstring* lines[] = {&texts.name, &texts.version, &texts.website, &texts.licence};
    int textWidth = kMinTextWidth;
    for (const std::wstring* line : lines) textWidth = std::max(textWidth, measure.Width(*line));
    const int noticesWidth = std::max(kButtonMinWidth, measure.Width(texts.notices) + kButtonTextPadding);
    const int okWidth = std::max(kButtonMinWidth, measure.Width(texts.ok) + kButtonTextPadding);
    const int width = std::max(textWidth, noticesWidth + kButtonGap + okWidth) + 2 * kMargin;
    const int buttonsTop = kMargin + 4 * kLinePitch + kMargin;
    const int height = buttonsTop + kButtonHeight + kMargin;

    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    // From the tray, with no window of the program shown: the box asks to
    // be in front, which the click on the tray menu allows it.
    if (!owned) style |= DS_SETFOREGROUND;
    DialogTemplate dialog(style, 0, texts.title, SIZE{width, height}, 8, L"MS Shell Dlg 2");
    const WORD ids[] = {kNoId, kNoId, kLinkId, kNoId};
    for (int line = 0; line < 4; ++line) {
        const int top = kMargin + line * kLinePitch;
        // SS_NOPREFIX: a "&" in a text is shown, not taken for an access key.
        const DWORD kind = SS_LEFT | SS_NOPREFIX | (ids[line] == kLinkId ? SS_NOTIFY : 0);
        const int right = ids[line] == kLinkId ? kMargin + measure.Width(texts.website) : width - kMargin;
        dialog.AddControl(L"Static", *lines[line], kind, RECT{kMargin, top, right, top + kTextHeight}, ids[line]);
    }
    dialog.AddControl(L"Button", texts.notices, BS_PUSHBUTTON | WS_TABSTOP,
                      RECT{kMargin, buttonsTop, kMargin + noticesWidth, buttonsTop + kButtonHeight}, kNoticesId);
    dialog.AddControl(L"Button", texts.ok, BS_DEFPUSHBUTTON | WS_TABSTOP,
                      RECT{width - kMargin - okWidth, buttonsTop, width - kMargin, buttonsTop + kButtonHeight}, IDOK);
    return dialog;
}

// The box's state, reached from its procedure through DWLP_USER.
class AboutDialogWindow {
public:
    AboutDialogWindow(const AboutBoxContent& content, const std::function<void(HWND)>& opened)
        : content_(content), opened_(opened) {}

    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    std::exception_ptr error;

private:
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    void OnCommand(WORD id, WORD code);
    void Close();
    void UseLinkFont(UINT dpi);
    HWND Link() const { return GetDlgItem(dialog_, kLinkId); }

    const AboutBoxContent& content_;
    const std::function<void(HWND)>& opened_;
    HWND dialog_ = nullptr;
    DialogFonts fonts_;
};

INT_PTR CALLBACK AboutDialogWindow::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<AboutDialogWindow*>(lParam)->dialog_ = dialog;
    }
    auto* self = reinterpret_cast<AboutDialogWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self) return FALSE;
    // No exception may cross the dialog manager's frames.
    try {
        return self->Handle(message, wParam, lParam);
    } catch (...) {
        self->error = std::current_exception();
        self->Close();
        return TRUE;
    }
}

INT_PTR AboutDialogWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: OnInit(); return FALSE;  // the focus is set
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) != Link()) return FALSE;
        SetTextColor(reinterpret_cast<HDC>(wParam), kLinkColor);
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) != Link() || LOWORD(lParam) != HTCLIENT) return FALSE;
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        SetWindowLongPtrW(dialog_, DWLP_MSGRESULT, TRUE);
        return TRUE;
    // The dialog manager scales the box and its own font to the new
    // display; the link's font is the box's to follow.
    case WM_DPICHANGED: UseLinkFont(LOWORD(wParam)); return FALSE;
    default: return FALSE;
    }
}

void AboutDialogWindow::OnInit() {
    UseLinkFont(WindowDpi(dialog_));
    if (opened_) opened_(dialog_);
    SetFocus(GetDlgItem(dialog_, IDOK));
}

void AboutDialogWindow::UseLinkFont(UINT dpi) {
    DialogFonts fonts = DialogFonts::ForDpi(dpi);
    SendMessageW(Link(), WM_SETFONT, reinterpret_cast<WPARAM>(fonts.link.get()), TRUE);
    fonts_ = std::move(fonts);  // the old font is deleted once the link holds the new one
}

void AboutDialogWindow::OnCommand(WORD id, WORD code) {
    switch (id) {
    case kLinkId:
        if (code == STN_CLICKED && content_.openWebsite) content_.openWebsite();
        break;
    case kNoticesId:
        if (content_.openNotices) content_.openNotices();
        break;
    case IDOK:
    case IDCANCEL: Close(); break;
    default: break;
    }
}

void AboutDialogWindow::Close() {
    if (opened_) opened_(nullptr);
    EndDialog(dialog_, IDOK);
}

}  // namespace

void ShowAboutDialog(HINSTANCE instance, HWND owner, const AboutBoxContent& content,
                     const std::function<void(HWND)>& opened) {
    const DialogTemplate dialogTemplate = BuildTemplate(WideTexts(content), WindowDpi(owner), owner != nullptr);
    AboutDialogWindow window(content, opened);
    const INT_PTR result = DialogBoxIndirectParamW(instance, dialogTemplate.Get(), owner,
                                                   &AboutDialogWindow::Procedure, reinterpret_cast<LPARAM>(&window));
    if (opened) opened(nullptr);
    if (result == -1) ThrowLastError("DialogBoxIndirectParamW");
    if (window.error) std::rethrow_exception(window.error);
}

}  // namespace orvane
