// The main window and the desktop icon labels: transparent with a
// contrasting text colour, or over a desktop colour taken from the
// wallpaper.

#include "app/form_main.h"

namespace orvane {

void TFormMain::SetIconTextTransparent(bool invalidate) {
    platform.desktop.SetIconLabelsTransparent(state.iconTextColor, invalidate);
}

void TFormMain::ApplyIconColors() { platform.desktop.SetDesktopBackgroundColor(state.iconBackgroundColor); }

void TFormMain::ApplyIconLabels() {
    if (RadioButtonIconTransparency.Checked())
        SetIconTextTransparent(true);
    else
        ApplyIconColors();
}

void TFormMain::TimerSetTransparencyTimer() { SetIconTextTransparent(false); }

void TFormMain::RadioButtonIconTransparencyClick() {
    SetIconTextTransparent(true);
    TimerSetTransparency.SetEnabled(true);
    settings.Write("RadioButtonIconTransparency", RadioButtonIconTransparency.Checked());
}

void TFormMain::RadioButtonAdaptativeColorClick() {
    TimerSetTransparency.SetEnabled(false);
    ApplyIconColors();
    settings.Write("RadioButtonIconTransparency", RadioButtonIconTransparency.Checked());
}

}  // namespace orvane
