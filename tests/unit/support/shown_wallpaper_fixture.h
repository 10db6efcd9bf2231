#pragma once

#include <string>

#include "support/main_window_fixture.h"
#include "image/bitmap.h"
#include "image/bmp_codec.h"

namespace orvane {

// A main window whose wallpaper is made from a picture of varied pixels,
// so that either stretch and every fit give other bytes.
class ShownWallpaperTest : public MainWindowTest {
protected:
    // Listed in the Windows directory, the program's folder at a first
    // start without a Pictures folder.
    std::string WriteVariedPicture(const std::string& name, int width, int height) {
        Bitmap picture(width, height, PixelFormat::Bits24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) picture.Row(y)[3 * x + c] = uint8_t((x * (3 + c) + y * (7 - c)) % 251);
        const std::string path = windowsDir + "\\" + name;
        ReplaceFileContent(path, EncodeBmp(picture));
        files.AddFile(path);
        return path;
    }

    // The window with the fast stretch and borders allowed, its wallpaper
    // made from `picture` on the screen of now.
    TFormMain& StartWithWallpaper(const std::string& picture) {
        TFormMain& form = Start();
        form.CheckBoxHQStretch.UserClick();
        form.CheckBoxNoBorders.UserClick();
        EXPECT_TRUE(form.SetWallpaper(picture, true));
        desktop.calls.clear();
        return form;
    }
};

}  // namespace orvane
