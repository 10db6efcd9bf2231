// The preview is the desktop in small: the box stands for the screen, the
// wallpaper takes its share of it, tiles are tiled at their scale, and the
// borders are painted in the desktop's colour of the moment.

#include <ostream>
#include <string>
#include <vector>

#include "compose/composition.h"
#include "compose/icon_colors.h"
#include "compose/streaming_composition.h"
#include "support/main_window_fixture.h"
#include "image/bmp_codec.h"
#include "ui/canvas.h"

namespace orvane {
namespace {

constexpr ColorRef kLeft = MakeColor(200, 30, 40);
constexpr ColorRef kRight = MakeColor(20, 60, 220);

// The left half of one colour, the right of another.
Bitmap Halves(int width, int height) {
    Bitmap picture(width, height, PixelFormat::Bits24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const ColorRef color = x < width / 2 ? kLeft : kRight;
            uint8_t* p = picture.Row(y) + 3 * x;
            p[0] = uint8_t(color >> 16);
            p[1] = uint8_t(color >> 8);
            p[2] = uint8_t(color);
        }
    return picture;
}

CompositionRequest RequestOn(int screenWidth, int screenHeight) {
    CompositionRequest request;
    request.screenWidth = screenWidth;
    request.screenHeight = screenHeight;
    request.highQuality = false;
    return request;
}

struct ShareCase {
    const char* name;
    int screenWidth, screenHeight;
    int pictureWidth, pictureHeight;
    SizeOptions size;
    int previewWidth, previewHeight;
};

void PrintTo(const ShareCase& c, std::ostream* out) { *out << c.name; }

class PreviewShare : public ::testing::TestWithParam<ShareCase> {};

TEST_P(PreviewShare, IsTheWallpapersShareOfTheScreen) {
    const ShareCase& c = GetParam();
    CompositionRequest request = RequestOn(c.screenWidth, c.screenHeight);
    request.size = c.size;
    const Composition composition = ComposeWallpaper(Halves(c.pictureWidth, c.pictureHeight), request);
    EXPECT_EQ(composition.mode, DisplayMode::Centered);
    EXPECT_EQ(composition.preview.Width(), c.previewWidth);
    EXPECT_EQ(composition.preview.Height(), c.previewHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreviewShare,
    ::testing::Values(
        // Not enlarged: 1000 x 1000 of 1920 x 1080, wide borders on both sides.
        ShareCase{"SmallPictureOn1080p", 1920, 1080, 1000, 1000, {true, false, true}, 79, 104},
        // Fitted with borders: 1440 x 1080 of 1920 x 1080.
        ShareCase{"FittedWithBordersOn1080p", 1920, 1080, 1600, 1200, {true, true, false}, 114, 112},
        // Filling the screen: the whole box.
        ShareCase{"FillingTheScreen", 1024, 768, 1600, 1200, {true, true, true}, 152, 112},
        ShareCase{"HalfTheScreen", 1024, 768, 512, 384, {true, false, true}, 76, 56}),
    [](const ::testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

// A tile of 48 x 48 on 1024 x 768 is 7 x 7 in the box; its left three
// columns of seven show the left colour.
void ExpectSevenPixelTiles(const Bitmap& preview) {
    ASSERT_EQ(preview.Width(), kPreviewBoxWidth);
    ASSERT_EQ(preview.Height(), kPreviewBoxHeight);
    for (int y : {0, 6, 7, 50, 111})
        for (int x = 0; x < preview.Width(); ++x) {
            SCOPED_TRACE("at " + std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(preview.PixelColor(x, y), x % 7 < 3 ? kLeft : kRight);
        }
}

TEST(TiledPreview, RepeatsTheTileAtItsScaleOverTheWholeBox) {
    const Composition composition = ComposeWallpaper(Halves(48, 48), RequestOn(1024, 768));
    EXPECT_EQ(composition.mode, DisplayMode::Tiled);
    ExpectSevenPixelTiles(composition.preview);
}

class PreviewInTheWindow : public MainWindowTest {};

TEST_F(PreviewInTheWindow, ATiledPictureIsShownAsTheDesktopTilesIt) {
    const std::string path = windowsDir + "\\tile.bmp";
    ReplaceFileContent(path, EncodeBmp(Halves(48, 48)));
    files.AddFile(path);
    TFormMain& form = Start();
    ASSERT_TRUE(form.SetWallpaper(path, true));
    EXPECT_TRUE(form.RadioButtonTiled.Checked());
    ExpectSevenPixelTiles(PaintedPreview(form).value());
}

class FillRecorder : public Canvas {
public:
    void FillRectangle(const Bounds&, ColorRef color) override { fills.push_back(color); }
    void DrawBitmap(const Bitmap&, int, int) override {}
    std::vector<ColorRef> fills;
};

// The paint box as Windows has it: a repaint paints at once.
class PaintingPeer : public ControlPeer {
public:
    explicit PaintingPeer(PaintBox& box) : box_(box) {}
    void ShowText(const std::string&) override {}
    void ShowChecked(bool) override {}
    void ShowVisible(bool) override {}
    void ShowEnabled(bool) override {}
    void ShowHint(const std::string&) override {}
    void Repaint() override {
        if (box_.OnPaint) box_.OnPaint(canvas);
    }
    void TakeFocus() override {}
    void SelectAllText() override {}
    void ShowItems(const std::vector<std::string>&, int) override {}
    FillRecorder canvas;

private:
    PaintBox& box_;
};

// In the adaptive mode the desktop takes the wallpaper's corner colour once
// the preview is made: what stays painted has the borders in that colour.
TEST_F(PreviewInTheWindow, TheBordersStayInTheColourTheDesktopShowsAfterTheChange) {
    const std::string path = windowsDir + "\\small.bmp";
    ReplaceFileContent(path, EncodeBmp(Halves(400, 300)));
    files.AddFile(path);
    desktop.backgroundColor = MakeColor(1, 2, 3);
    TFormMain& form = Start();
    form.CheckBoxEnlargeToScreen.UserClick();
    form.RadioButtonAdaptativeColor.UserClick();
    PaintingPeer peer(form.PaintBoxMonitor);
    form.PaintBoxMonitor.AttachPeer(&peer);
    const bool changed = form.SetWallpaper(path, true);
    form.PaintBoxMonitor.AttachPeer(nullptr);
    ASSERT_TRUE(changed);
    EXPECT_EQ(PaintedPreview(form).value().Width(), 59);
    ASSERT_FALSE(peer.canvas.fills.empty());
    EXPECT_EQ(peer.canvas.fills.back(), kLeft);
}

}  // namespace
}  // namespace orvane
