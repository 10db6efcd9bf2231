#pragma once

#include <set>
#include <string>
#include <vector>

#include "support/main_window_fixture.h"

namespace orvane {

// The main window over a folder of six pictures of distinct colours, and
// random changes made with the "Change now" key.
class SixPicturesTest : public MainWindowTest {
protected:
    void SetUp() override {
        for (int i = 0; i < 6; ++i)
            pictures.push_back(WritePicture(std::string(1, char('a' + i)) + ".bmp", 64, 48,
                                            MakeColor(uint8_t(30 * i), 90, 200)));
    }
    // The pictures that `count` changes showed, in order.
    std::vector<std::string> Changes(TFormMain& form, int count) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            PressHotKey(form, kActionChangeNow);
            shown.push_back(ShownPicture(form));
        }
        return shown;
    }
    static std::set<std::string> Distinct(const std::vector<std::string>& shown) { return {shown.begin(), shown.end()}; }

    std::vector<std::string> pictures;
};

}  // namespace orvane
