#include "win32/help/html_help_viewer.h"

#include <htmlhelp.h>

#include "win32/base/utf.h"

namespace orvane {

HtmlHelpViewer::~HtmlHelpViewer() {
    if (htmlHelp_ && used_) htmlHelp_(nullptr, nullptr, HH_CLOSE_ALL, 0);
}

HtmlHelpViewer::HtmlHelpFunction HtmlHelpViewer::Function() {
    if (!tried_) {
        tried_ = true;
        library_.emplace(L"hhctrl.ocx");
        htmlHelp_ = library_->Find<HtmlHelpFunction>("HtmlHelpW");
    }
    return htmlHelp_;
}

bool HtmlHelpViewer::ShowDefaultTopic(HWND caller, const std::string& helpFile) {
    const HtmlHelpFunction htmlHelp = Function();
    if (!htmlHelp) return false;
    used_ = true;
    return htmlHelp(caller, WideFromUtf8(helpFile).c_str(), HH_DISPLAY_TOPIC, 0) != nullptr;
}

bool HtmlHelpViewer::ShowTextPopup(HWND caller, const std::string& helpFile, const std::string& popupFile,
                                   int context, POINT at) {
    const HtmlHelpFunction htmlHelp = Function();
    if (!htmlHelp) return false;
    used_ = true;
    HH_POPUP popup{};
    popup.cbStruct = sizeof popup;
    popup.hinst = nullptr;
    popup.idString = UINT(context);
    popup.pszText = nullptr;  // the text is topic idString of the file
    popup.pt = at;
    popup.clrForeground = COLORREF(-1);  // the viewer's colours, margins and font
    popup.clrBackground = COLORREF(-1);
    popup.rcMargins = RECT{-1, -1, -1, -1};
    popup.pszFont = nullptr;
    const std::wstring file = WideFromUtf8(helpFile + "::/" + popupFile);
    return htmlHelp(caller, file.c_str(), HH_DISPLAY_TEXT_POPUP, reinterpret_cast<DWORD_PTR>(&popup)) != nullptr;
}

}  // namespace orvane
