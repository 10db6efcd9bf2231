// The tray icon's tip holds 127 UTF-16 units: the folder gives way first,
// in its middle, then the name.

#include <gtest/gtest.h>

#include <string>

#include "app/picture_actions/tray_tip.h"

namespace orvane {
namespace {

struct TipCase {
    const char* what;
    std::string name;
    std::string folder;
    std::string expected;  // the first two lines
};

const std::string kTiming = "Next change at 14:35";

TEST(TrayTip, ShortensTheFolderFirstThenTheNameInTheirMiddle) {
    const std::string longFolder = "C:\\Users\\Ann\\Pictures\\" + std::string(120, 'f') + "\\Holidays";
    const std::string longName = std::string(60, 'n') + std::string(60, 'm') + ".jpg";
    const TipCase cases[] = {
        {"fits", "sea.jpg", "C:\\Pictures", "sea.jpg\nC:\\Pictures"},
        // 127 - 20 (timing) - 2 (breaks) - 7 (name) = 98 units for the folder.
        {"long folder", "sea.jpg", longFolder,
         "sea.jpg\nC:\\Users\\Ann\\Pictures\\" + std::string(26, 'f') + "\u2026" + std::string(40, 'f') +
             "\\Holidays"},
        // The folder down to its ellipsis, the name to the 104 units left.
        {"long name", longName, longFolder, std::string(51, 'n') + "\u2026" + std::string(48, 'm') + ".jpg\n\u2026"},
    };
    for (const TipCase& c : cases) {
        const std::string tip = TrayTipText(c.name, c.folder, kTiming);
        EXPECT_EQ(tip, c.expected + "\n" + kTiming) << c.what;
        EXPECT_LE(TrayTipUnits(tip), kTrayTipLength) << c.what;
    }
}

TEST(TrayTip, CountsUtf16UnitsAndTheTrayWritingOfAnAmpersand) {
    EXPECT_EQ(TrayTipUnits("abc"), 3u);
    EXPECT_EQ(TrayTipUnits("\u00e9t\u00e9"), 3u);
    EXPECT_EQ(TrayTipUnits("\U0001F30A"), 2u);  // a surrogate pair
    EXPECT_EQ(TrayTipUnits("R&D"), 5u);
}

TEST(TrayTip, NeverCutsACharacterInTwo) {
    std::string waves;
    for (int i = 0; i < 100; ++i) waves += "\U0001F30A";
    for (size_t units : {size_t(1), size_t(2), size_t(5), size_t(10), size_t(99)}) {
        const std::string cut = WithMiddleEllipsis(waves, units);
        EXPECT_LE(TrayTipUnits(cut), units) << units;
        // Whole characters only: what is left of the ellipsis is pairs.
        const std::string withoutEllipsis = cut.substr(0, cut.find("\u2026")) + cut.substr(cut.find("\u2026") + 3);
        EXPECT_EQ(withoutEllipsis.size() % 4, 0u) << units;
    }
    const std::string ampersands(50, '&');
    EXPECT_LE(TrayTipUnits(TrayTipText(ampersands, ampersands, kTiming)), kTrayTipLength);
}

}  // namespace
}  // namespace orvane
