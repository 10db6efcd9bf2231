// The switches of a later start, as the running copy takes them: each does
// what its menu item, key or button does.

#include "app/commands/switch_handling.h"

#include "app/form_main.h"

namespace orvane {
namespace {

// The history holds a wallpaper whose pictures are still there.
bool PreviousWallpaperThere(TFormMain& form) {
    WallpaperHistory history = form.cycleAndHistory.History();
    return history.StepBack([&form](const std::string& path) { return form.platform.files.FileExists(path); })
        .has_value();
}

}  // namespace

// While a box of ours is open, no change is made (as for the keys and the
// menu); before the first collection has come back, "next" waits for it.
CommandAnswer AnswerToSwitch(TFormMain& form, Switch command) {
    switch (command) {
    case Switch::Next:
        if (form.platform.dialogs.BoxOpen()) return CommandAnswer::BoxOpen;
        if (form.CollectionPictures().empty() && !form.ScanUnderWay()) return CommandAnswer::NoPictures;
        return CommandAnswer::Done;
    case Switch::Previous:
        if (form.platform.dialogs.BoxOpen()) return CommandAnswer::BoxOpen;
        if (!PreviousWallpaperThere(form)) return CommandAnswer::NoPreviousWallpaper;
        return CommandAnswer::Done;
    case Switch::Pause:
    case Switch::Resume:
    case Switch::Show:
    case Switch::Quit: return CommandAnswer::Done;
    }
    return CommandAnswer::NotUnderstood;
}

void CarryOutSwitch(TFormMain& form, Switch command) {
    switch (command) {
    case Switch::Next: form.ChangeNow(); break;
    case Switch::Previous: form.ShowPreviousWallpaper(); break;
    // As F7 does: the box, the timer, the tray icon and the stored option.
    case Switch::Pause: form.CheckBoxChangeOnTimer.SetChecked(false); break;
    case Switch::Resume: form.CheckBoxChangeOnTimer.SetChecked(true); break;
    case Switch::Show: form.FormRestore(); break;
    case Switch::Quit: form.ButtonQuitClick(); break;
    }
}

}  // namespace orvane
