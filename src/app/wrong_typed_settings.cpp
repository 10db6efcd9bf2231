// Settings stored with another type than the program writes (by hand, or
// by another program): named together in one box at start-up, then stored
// again with the value the program took in their place, so that the next
// start says nothing.

#include <utility>

#include "app/form_main.h"
#include "hot_keys/hot_key_names.h"

namespace orvane {

void TFormMain::ReportWrongTypedSettings() {
    if (wrongTypedSettings_.empty()) return;
    const std::vector<std::string> names = std::exchange(wrongTypedSettings_, {});
    std::string message = texts.Text(TextId::WrongTypedSettings);
    for (const std::string& name : names) message += "\n'" + name + "'";
    platform.dialogs.ShowError(message);
    for (const std::string& name : names) {
        if (const std::optional<SettingValue> value = SettingInForce(name))
            settings.Write(name, *value);
        else
            settings.Remove(name);
    }
}

// The value in force for a setting's name, as the program stores it;
// nothing for a setting whose default is to have no value (an entry of the
// folder history, no folder chosen).
std::optional<SettingValue> TFormMain::SettingInForce(const std::string& name) {
    for (CheckBox* box : {&CheckBoxDisableThumbnail, &CheckBoxAuto, &CheckBoxShrinkToScreen, &CheckBoxEnlargeToScreen,
                          &CheckBoxHQStretch, &CheckBoxNoBorders, &CheckBoxChangeAtStartup, &CheckBoxChangeOnTimer,
                          &CheckBoxIncSubFolders})
        if (name == box->Name()) return box->Checked();
    for (size_t i = 0; i < kHotKeyActionCount; ++i)
        if (name == kHotKeyActions[i].settingName) return StoredHotKey(state.hotKeys[i]);
    if (name == "ImagesDir" && !state.imagesDir.empty()) return state.imagesDir;
    if (name == "ImagePath") return state.imagePath;
    if (name == "IconTextColor") return static_cast<int32_t>(state.iconTextColor);
    if (name == "IconBackgroundColor") return static_cast<int32_t>(state.iconBackgroundColor);
    if (name == "RadioButtonIconTransparency") return RadioButtonIconTransparency.Checked();
    if (name == "EditMinutes") return static_cast<int32_t>(UpDownMinutes.Position());
    if (name == "SamePictureOnEveryMonitor") return state.samePictureOnEveryMonitor;
    return std::nullopt;
}

}  // namespace orvane
