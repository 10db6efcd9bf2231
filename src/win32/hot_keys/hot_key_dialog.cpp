#include "win32/hot_keys/hot_key_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>

#include "hot_keys/hot_key_codes.h"
#include "win32/ui/dialogs/dialog_text_measure.h"
#include "win32/ui/dialogs/dialog_template.h"
#include "win32/ui/dpi_scaling.h"
#include "win32/base/handles.h"
#include "win32/base/utf.h"
#include "win32/base/system_error.h"

namespace orvane {
namespace {

// The layout, in dialog units, after the usual dialog measures: a 7-unit
// margin, 14-unit-high controls and buttons at least 50 wide.
constexpr int kMargin = 7;
constexpr int kRowHeight = 14;
constexpr int kRowPitch = 20;
constexpr int kLabelTextHeight = 8;
constexpr int kLabelGap = 6;
constexpr int kKeyWidth = 110;
constexpr int kButtonMinWidth = 50;
constexpr int kButtonGap = 4;
constexpr int kButtonTextPadding = 10;

constexpr WORD kFirstKeyId = 100;
constexpr WORD kNoId = 0xFFFF;

struct DialogTexts {
    std::wstring title;
    std::vector<std::wstring> labels;
    std::wstring ok, cancel, help;
};

DialogTexts WideTexts(const HotKeyDialogContent& content) {
    DialogTexts texts{WideFromUtf8(content.title), {}, WideFromUtf8(content.okCaption),
                      WideFromUtf8(content.cancelCaption), WideFromUtf8(content.helpCaption)};
    for (const std::string& label : content.labels) texts.labels.push_back(WideFromUtf8(label));
    return texts;
}

// Labels as wide as the widest, hot key controls beside them, and the
// buttons right-aligned under the rows; the dialog as wide as the wider of
// the rows and the buttons.
DialogTemplate BuildTemplate(const DialogTexts& texts, UINT dpi, bool owned) {
    const DialogTextMeasure measure(dpi);
    int labelWidth = 0;
    for (const std::wstring& label : texts.labels) labelWidth = std::max(labelWidth, measure.Width(label));
    int buttonWidth = kButtonMinWidth;
    for (const std::wstring* caption : {&texts.ok, &texts.cancel, &texts.help})
        buttonWidth = std::max(buttonWidth, measure.Width(*caption) + kButtonTextPadding);

    const int rows = int(texts.labels.size());
    const int buttonsTop = kMargin + rows * kRowPitch + (kRowPitch - kRowHeight);
    const int buttonsWidth = 3 * buttonWidth + 2 * kButtonGap;
    const int width = std::max(kMargin + labelWidth + kLabelGap + kKeyWidth, kMargin + buttonsWidth) + kMargin;
    const int height = buttonsTop + kRowHeight + kMargin;

    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER | DS_CONTEXTHELP;
    // The program lives in the tray: a dialog of its own must ask to be
    // in front, which the click on the tray menu allows it.
    if (!owned) style |= DS_SETFOREGROUND;
    // Windows turns DS_CONTEXTHELP into the extended style that draws the
    // title bar's "?"; Wine only draws it for the extended style itself.
    DialogTemplate dialog(style, WS_EX_CONTEXTHELP, texts.title, SIZE{width, height}, 8, L"MS Shell Dlg 2");
    const int keyLeft = width - kMargin - kKeyWidth;
    for (int row = 0; row < rows; ++row) {
        const int top = kMargin + row * kRowPitch;
        const int labelTop = top + (kRowHeight - kLabelTextHeight) / 2;
        // The label's access key moves to the hot key control after it.
        dialog.AddControl(L"Static", texts.labels[size_t(row)], SS_LEFT,
                          RECT{kMargin, labelTop, keyLeft - kLabelGap, labelTop + kLabelTextHeight}, kNoId);
        dialog.AddControl(HOTKEY_CLASSW, L"", WS_TABSTOP | WS_BORDER,
                          RECT{keyLeft, top, keyLeft + kKeyWidth, top + kRowHeight}, WORD(kFirstKeyId + row));
    }
    const std::pair<const std::wstring*, WORD> buttons[] = {{&texts.ok, IDOK}, {&texts.cancel, IDCANCEL},
                                                            {&texts.help, IDHELP}};
    int left = width - kMargin - buttonsWidth;
    for (const auto& [caption, id] : buttons) {
        const DWORD kind = id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        dialog.AddControl(L"Button", *caption, kind | WS_TABSTOP,
                          RECT{left, buttonsTop, left + buttonWidth, buttonsTop + kRowHeight}, id);
        left += buttonWidth + kButtonGap;
    }
    return dialog;
}

// The dialog's state, reached from its procedure through DWLP_USER.
class HotKeyDialogWindow {
public:
    HotKeyDialogWindow(const HotKeyDialogContent& content, const std::wstring& boxTitle, HelpWin32& help)
        : content_(content), boxTitle_(boxTitle), help_(help) {}

    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    std::optional<std::vector<HotKey>> chosen;
    std::exception_ptr error;

private:
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    void OnCommand(WORD id);
    void OnOk();
    void ShowHelp(HWND at);
    HWND KeyControl(size_t row) const { return GetDlgItem(dialog_, int(kFirstKeyId + row)); }

    const HotKeyDialogContent& content_;
    const std::wstring& boxTitle_;
    HelpWin32& help_;
    HWND dialog_ = nullptr;
};

INT_PTR CALLBACK HotKeyDialogWindow::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<HotKeyDialogWindow*>(lParam)->dialog_ = dialog;
    }
    auto* self = reinterpret_cast<HotKeyDialogWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self) return FALSE;
    // No exception may cross the dialog manager's frames.
    try {
        return self->Handle(message, wParam, lParam);
    } catch (...) {
        self->error = std::current_exception();
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
}

INT_PTR HotKeyDialogWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: OnInit(); return FALSE;  // the focus is set
    case WM_COMMAND: OnCommand(LOWORD(wParam)); return TRUE;
    case WM_HELP: ShowHelp(static_cast<HWND>(reinterpret_cast<const HELPINFO*>(lParam)->hItemHandle)); return TRUE;
    default: return FALSE;
    }
}

void HotKeyDialogWindow::OnInit() {
    for (size_t row = 0; row < content_.labels.size(); ++row) {
        const HotKey key = row < content_.keys.size() ? content_.keys[row] : HotKey{};
        SendMessageW(KeyControl(row), HKM_SETHOTKEY, HotKeyControlCode(key), 0);
    }
    SetFocus(KeyControl(0));
}

void HotKeyDialogWindow::OnCommand(WORD id) {
    switch (id) {
    case IDOK: OnOk(); break;
    case IDCANCEL: EndDialog(dialog_, IDCANCEL); break;
    case IDHELP: ShowHelp(GetDlgItem(dialog_, IDHELP)); break;
    default: break;
    }
}

void HotKeyDialogWindow::OnOk() {
    std::vector<HotKey> keys;
    for (size_t row = 0; row < content_.labels.size(); ++row) {
        const HotKey given = row < content_.keys.size() ? content_.keys[row] : HotKey{};
        const auto shown = uint16_t(SendMessageW(KeyControl(row), HKM_GETHOTKEY, 0, 0));
        keys.push_back(ChosenHotKey(given, shown));
    }
    const std::string complaint = content_.check ? content_.check(keys) : std::string();
    if (complaint.empty()) {
        chosen = std::move(keys);
        EndDialog(dialog_, IDOK);
        return;
    }
    MessageBoxW(dialog_, WideFromUtf8(complaint).c_str(), boxTitle_.c_str(), MB_OK | MB_ICONWARNING);
    SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(KeyControl(0)), TRUE);
}

// At the control asked about (the "?" then a click, or F1 on the control
// with the focus); at the Help button for the button, and for the dialog
// itself.
void HotKeyDialogWindow::ShowHelp(HWND at) {
    if (!at || !IsChild(dialog_, at)) at = GetDlgItem(dialog_, IDHELP);
    help_.ShowPopup(dialog_, content_.helpFile, content_.helpContext, at);
}

}  // namespace

std::optional<std::vector<HotKey>> ShowHotKeyDialog(HINSTANCE instance, HWND owner, const std::wstring& boxTitle,
                                                    const HotKeyDialogContent& content, HelpWin32& help) {
    if (content.labels.empty()) return std::nullopt;
    const DialogTemplate dialogTemplate = BuildTemplate(WideTexts(content), WindowDpi(owner), owner != nullptr);
    HotKeyDialogWindow window(content, boxTitle, help);
    const INT_PTR result = DialogBoxIndirectParamW(instance, dialogTemplate.Get(), owner,
                                                   &HotKeyDialogWindow::Procedure, reinterpret_cast<LPARAM>(&window));
    if (result == -1) ThrowLastError("DialogBoxIndirectParamW");
    if (window.error) std::rethrow_exception(window.error);
    return window.chosen;
}

}  // namespace orvane
