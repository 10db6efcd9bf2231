// The main window and the desktop icon labels: transparent with a
// contrasting text colour, or over a desktop colour taken from the
// wallpaper.

#include "app/form_main.h"
#include "app/stored/stored_names.h"

namespace orvane {

void TFormMain::SetIconTextTransparent(bool invalidate) {
    platform.desktop.SetIconLabelsTransparent(state.iconTextColor, invalidate);
}

// The preview's borders are the desktop's colour: they follow it.
void TFormMain::ApplyIconColors() {
    platform.desktop.SetDesktopBackgroundColor(state.iconBackgroundColor);
    PaintBoxMonitor.Repaint();
}

void TFormMain::ApplyIconLabels() {
    if (ReadChangeOptions().iconTransparency)
        SetIconTextTransparent(true);
    else
        ApplyIconColors();
}

// Explorer puts its own label colours back whenever it lays out the
// desktop, hence the timer. Over another wallpaper than ours the labels are
// the desktop's again until our next change.
void TFormMain::TimerSetTransparencyTimer() {
    if (!DesktopShowsOurWallpaper()) {
        LeaveIconLabelsToSystem();
        return;
    }
    SetIconTextTransparent(false);
}

void TFormMain::LeaveIconLabelsToSystem() {
    TimerSetTransparency.SetEnabled(false);
    platform.desktop.RestoreSystemIconColors();
    PaintBoxMonitor.Repaint();
}

void TFormMain::RadioButtonIconTransparencyClick() {
    SetIconTextTransparent(true);
    TimerSetTransparency.SetEnabled(true);
    StoreOption(stored::kIconLabelsTransparent);
}

void TFormMain::RadioButtonAdaptativeColorClick() {
    TimerSetTransparency.SetEnabled(false);
    ApplyIconColors();
    StoreOption(stored::kIconLabelsTransparent);
}

}  // namespace orvane
