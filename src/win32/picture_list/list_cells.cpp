#include "win32/picture_list/list_cells.h"

#include <windows.h>

#include "win32/base/utf.h"

namespace orvane {
namespace {

std::wstring LocalDate(uint64_t writeTime) {
    if (writeTime == 0) return {};
    FILETIME utc{DWORD(writeTime), DWORD(writeTime >> 32)};
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    if (!FileTimeToSystemTime(&utc, &universal) || !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return {};
    wchar_t date[80] = {};
    wchar_t time[80] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, 80, nullptr);
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, &local, nullptr, time, 80);
    return std::wstring(date) + L" " + time;
}

std::wstring Marks(const PictureMarks& marks, const PictureListTexts& texts) {
    std::string named;
    const auto add = [&named](bool set, const std::string& text) {
        if (!set) return;
        if (!named.empty()) named += ", ";
        named += text;
    };
    add(marks.onlineOnly, texts.onlineOnlyMark);
    add(marks.unreadable, texts.unreadableMark);
    add(marks.neverShown, texts.neverShownMark);
    return WideFromUtf8(named);
}

}  // namespace

std::wstring CellText(const PictureRow& row, ListColumn column, const PictureListTexts& texts) {
    switch (column) {
    case ListColumn::Name: return WideFromUtf8(row.name);
    case ListColumn::Folder: return WideFromUtf8(row.folder);
    case ListColumn::Pixels:
        return row.width > 0 ? std::to_wstring(row.width) + L" \u00D7 " + std::to_wstring(row.height) : L"";
    case ListColumn::Bytes: return std::to_wstring(row.bytes);
    case ListColumn::Date: return LocalDate(row.writeTime);
    case ListColumn::Marks: return Marks(row.marks, texts);
    case ListColumn::Count: break;
    }
    return {};
}

}  // namespace orvane
