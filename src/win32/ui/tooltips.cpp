#include "win32/ui/tooltips.h"


#include "win32/base/utf.h"
#include "win32/base/system_error.h"

namespace orvane {

Tooltips::Tooltips(HWND owner, HINSTANCE instance) : owner_(owner) {
    HWND window = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                  instance, nullptr);
    if (!window) ThrowLastError("CreateWindowExW (tooltips)");
    window_.reset(window);
}

TOOLINFOW Tooltips::ToolFor(HWND control) const {
    TOOLINFOW tool{};
    // The size of the version-5 record: version 6 of the common controls
    // accepts it too, version 5 refuses the larger one.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

bool Tooltips::HasTool(HWND control) const {
    TOOLINFOW tool = ToolFor(control);
    return SendMessageW(window_.get(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

void Tooltips::SetTip(HWND control, const std::string& text) {
    std::wstring wide = WideFromUtf8(text);
    TOOLINFOW tool = ToolFor(control);
    tool.lpszText = wide.data();
    if (text.empty()) {
        SendMessageW(window_.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    } else if (HasTool(control)) {
        SendMessageW(window_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    } else if (!SendMessageW(window_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
        throw Error("TTM_ADDTOOLW failed for a control's hint");
    }
}

void Tooltips::SetMaxWidth(int pixels) { SendMessageW(window_.get(), TTM_SETMAXTIPWIDTH, 0, pixels); }

}  // namespace orvane
