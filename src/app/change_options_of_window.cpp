// The main window's controls as the options of a change: read once as it
// starts, so that nothing it does afterwards looks at a control again.

#include "app/form_main.h"

namespace orvane {

ChangeOptions TFormMain::ReadChangeOptions() const {
    ChangeOptions options;
    options.shrink = CheckBoxShrinkToScreen.Checked();
    options.enlarge = CheckBoxEnlargeToScreen.Checked();
    options.noBorders = CheckBoxNoBorders.Checked();
    options.autoMode = CheckBoxAuto.Checked();
    options.tiled = RadioButtonTiled.Checked();
    options.highQuality = CheckBoxHQStretch.Checked();
    options.preview = !CheckBoxDisableThumbnail.Checked();
    options.iconTransparency = RadioButtonIconTransparency.Checked();
    options.changeAtStartup = CheckBoxChangeAtStartup.Checked();
    return options;
}

}  // namespace orvane
