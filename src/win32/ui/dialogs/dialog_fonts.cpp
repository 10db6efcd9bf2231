#include "win32/ui/dialogs/dialog_fonts.h"

#include "win32/base/system_error.h"

namespace orvane {
namespace {

constexpr int kPointSize = 8;
constexpr const wchar_t* kFaceName = L"MS Shell Dlg 2";

DeleteObjectPtr<HFONT> CreateDialogFont(UINT dpi, bool underlined) {
    const int height = -MulDiv(kPointSize, int(dpi), 72);
    HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, underlined, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             kFaceName);
    if (!font) ThrowLastError("CreateFontW");
    return DeleteObjectPtr<HFONT>(font);
}

}  // namespace

DialogFonts DialogFonts::ForDpi(UINT dpi) {
    return DialogFonts{CreateDialogFont(dpi, false), CreateDialogFont(dpi, true)};
}

}  // namespace orvane
