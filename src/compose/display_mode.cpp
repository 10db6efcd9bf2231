// Centred or tiled display of the wallpaper, and the preview in the
// monitor picture of the main window.

#include "app/form_main.h"
#include "desktop/wallpaper_values.h"

namespace orvane {

void TFormMain::WriteTileWallPaper(bool tiled) {
    WriteWallpaperLayout(*platform.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, true), tiled);
    // During a change the desktop is refreshed once the new file exists.
    if (!state.changeInProgress) ReapplyCurrentWallpaper();
}

// The system call is given the file by name: without one, Windows 8 and
// later show their default wallpaper instead of the one in "WallPaper".
void TFormMain::ReapplyCurrentWallpaper() {
    std::string current;
    if (const auto desktop = platform.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, false))
        if (desktop->ValueExists("WallPaper")) current = desktop->ReadString("WallPaper");
    platform.desktop.SetDeskWallpaper(current);
}

void TFormMain::RadioButtonCenteredClick() { WriteTileWallPaper(false); }

void TFormMain::RadioButtonTiledClick() { WriteTileWallPaper(true); }

void TFormMain::SelectDisplayMode(bool tiled) {
    if (tiled)
        RadioButtonTiled.SetChecked(true);
    else
        RadioButtonCentered.SetChecked(true);
}

void TFormMain::PaintBoxMonitorPaint(Canvas& canvas) {
    if (!state.thumbnailShown) return;
    const Bounds& box = PaintBoxMonitor.Position();
    canvas.FillRectangle(Bounds{0, 0, box.width, box.height}, platform.desktop.DesktopBackgroundColor());
    // Halves truncated toward zero: a preview larger than the box is cut
    // off evenly at its edges.
    const int x = (box.width - state.thumbnailBitmap.Width()) / 2;
    const int y = (box.height - state.thumbnailBitmap.Height()) / 2;
    canvas.DrawBitmap(state.thumbnailBitmap, x, y);
}

void TFormMain::CheckBoxDisableThumbnailClick() {
    WallPaperLogo.SetVisible(true);
    settings.Write(CheckBoxDisableThumbnail.Name(), CheckBoxDisableThumbnail.Checked());
}

}  // namespace orvane
