#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace orvane {

// A dialog box template in memory, for DialogBoxIndirectParamW: the
// DLGTEMPLATE header with its title and font, then one DLGITEMTEMPLATE per
// control. Positions and sizes are in dialog units.
class DialogTemplate {
public:
    // `style` should hold DS_SETFONT: the font follows the title.
    DialogTemplate(DWORD style, DWORD exStyle, const std::wstring& title, SIZE size, WORD pointSize,
                   const std::wstring& fontFace);

    void AddControl(const std::wstring& className, const std::wstring& text, DWORD style, RECT bounds, WORD id);
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void AddWord(WORD word) { words_.push_back(word); }
    void AddDword(DWORD dword);
    void AddText(const std::wstring& text);
    // Each control's entry starts on a DWORD boundary.
    void AlignToDword();

    std::vector<WORD> words_;
    WORD controls_ = 0;
};

}  // namespace orvane
