#include "win32/ui/dialogs/dialog_template.h"

namespace orvane {
namespace {

// Where the header's control count lies: after the style and the extended
// style, two WORDs each.
constexpr size_t kControlCountWord = 4;

}  // namespace

DialogTemplate::DialogTemplate(DWORD style, DWORD exStyle, const std::wstring& title, SIZE size, WORD pointSize,
                               const std::wstring& fontFace) {
    AddDword(style);
    AddDword(exStyle);
    AddWord(0);   // control count, kept up to date by AddControl
    for (const LONG coordinate : {LONG(0), LONG(0), size.cx, size.cy}) AddWord(WORD(SHORT(coordinate)));
    AddWord(0);  // no menu
    AddWord(0);  // the system's dialog class
    AddText(title);
    AddWord(pointSize);
    AddText(fontFace);
}

void DialogTemplate::AddControl(const std::wstring& className, const std::wstring& text, DWORD style, RECT bounds,
                                WORD id) {
    AlignToDword();
    AddDword(style | WS_CHILD | WS_VISIBLE);
    AddDword(0);  // extended style
    for (const LONG coordinate : {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top})
        AddWord(WORD(SHORT(coordinate)));
    AddWord(id);
    AddText(className);
    AddText(text);
    AddWord(0);  // no creation data
    words_[kControlCountWord] = ++controls_;
}

void DialogTemplate::AddDword(DWORD dword) {
    AddWord(LOWORD(dword));
    AddWord(HIWORD(dword));
}

void DialogTemplate::AddText(const std::wstring& text) {
    words_.insert(words_.end(), text.begin(), text.end());
    AddWord(0);
}

void DialogTemplate::AlignToDword() {
    if (words_.size() % 2) AddWord(0);
}

}  // namespace orvane
