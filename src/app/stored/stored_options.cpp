// The table of the stored options, in the order start-up reads them (the
// order the wrong-typed ones are named in), and the reading and writing
// through it.

#include "app/form_main.h"
#include "app/minutes.h"
#include "app/stored/stored_names.h"
#include "hot_keys/hot_key_names.h"

namespace orvane {
namespace {

StoredOption CheckBoxOption(const char* name, CheckBox& box, bool byDefault) {
    return {name, StoredType::Flag, byDefault, [&box](const SettingValue& value) { box.SetChecked(std::get<bool>(value)); },
            [&box]() -> std::optional<SettingValue> { return box.Checked(); }};
}

StoredOption TextOption(const char* name, std::string& text, std::optional<SettingValue> byDefault) {
    return {name, StoredType::Text, std::move(byDefault),
            [&text](const SettingValue& value) { text = std::get<std::string>(value); },
            [&text]() -> std::optional<SettingValue> { return text; }};
}

StoredOption ColorOption(const char* name, ColorRef& color) {
    return {name, StoredType::Number, int32_t(0),
            [&color](const SettingValue& value) { color = ColorRef(std::get<int32_t>(value)); },
            [&color]() -> std::optional<SettingValue> { return static_cast<int32_t>(color); }};
}

}  // namespace

std::vector<StoredOption> TFormMain::StoredOptionTable() {
    std::vector<StoredOption> table;
    table.push_back({stored::kPicturesFolder, StoredType::Text, std::nullopt,
                     [this](const SettingValue& value) {
                         // Kept even when it is not there: a network drive not reconnected
                         // yet or a USB drive not plugged in; it loads when it appears.
                         const std::string& folder = std::get<std::string>(value);
                         if (!folder.empty()) state.imagesDir = folder;
                     },
                     [this]() -> std::optional<SettingValue> {
                         if (state.imagesDir.empty()) return std::nullopt;
                         return state.imagesDir;
                     }});
    table.push_back(TextOption(stored::kShownPicture, state.imagePath, std::string()));
    table.push_back(ColorOption(stored::kIconTextColor, state.iconTextColor));
    table.push_back(ColorOption(stored::kIconBackgroundColor, state.iconBackgroundColor));
    table.push_back({stored::kWindowPlaces, StoredType::Text, std::nullopt,
                     [this](const SettingValue& value) {
                         windowPlaces_ = DecodeWindowPlaces(std::get<std::string>(value));
                     },
                     [] { return std::optional<SettingValue>(); }});
    for (size_t i = 0; i < kHotKeyActionCount; ++i)
        table.push_back({kHotKeyActions[i].settingName, StoredType::Number, StoredHotKey(kHotKeyActions[i].defaultKey),
                         [this, i](const SettingValue& value) {
                             // A value that is no key gives the action its usual key back.
                             state.hotKeys[i] = HotKeyFromStored(std::get<int32_t>(value))
                                                    .value_or(kHotKeyActions[i].defaultKey);
                         },
                         [this, i]() -> std::optional<SettingValue> { return StoredHotKey(state.hotKeys[i]); }});
    table.push_back({stored::kSamePictureOnEveryMonitor, StoredType::Flag, false,
                     [this](const SettingValue& value) { state.samePictureOnEveryMonitor = std::get<bool>(value); },
                     [this]() -> std::optional<SettingValue> { return state.samePictureOnEveryMonitor; }});
    table.push_back(CheckBoxOption(stored::kNoPreview, CheckBoxDisableThumbnail, false));
    table.push_back(CheckBoxOption(stored::kAutomaticDisplayMode, CheckBoxAuto, true));
    table.push_back(CheckBoxOption(stored::kShrinkToScreen, CheckBoxShrinkToScreen, true));
    table.push_back(CheckBoxOption(stored::kEnlargeToScreen, CheckBoxEnlargeToScreen, true));
    table.push_back(CheckBoxOption(stored::kHighQualityStretch, CheckBoxHQStretch, true));
    table.push_back(CheckBoxOption(stored::kNoBorders, CheckBoxNoBorders, true));
    table.push_back({stored::kIconLabelsTransparent, StoredType::Flag, true,
                     [this](const SettingValue& value) { RestoreIconLabelsOption(std::get<bool>(value)); },
                     [this]() -> std::optional<SettingValue> { return RadioButtonIconTransparency.Checked(); }});
    table.push_back(CheckBoxOption(stored::kChangeAtStartup, CheckBoxChangeAtStartup, true));
    table.push_back(CheckBoxOption(stored::kChangeOnTimer, CheckBoxChangeOnTimer, true));
    table.push_back({stored::kMinutes, StoredType::Number, kDefaultMinutes,
                     [this](const SettingValue& value) { UpDownMinutes.SetPosition(std::get<int32_t>(value)); },
                     [this]() -> std::optional<SettingValue> { return static_cast<int32_t>(UpDownMinutes.Position()); }});
    table.push_back(CheckBoxOption(stored::kIncludeSubfolders, CheckBoxIncSubFolders, false));
    table.push_back(CheckBoxOption(stored::kNotOnBattery, CheckBoxNotOnBattery, false));
    table.push_back(CheckBoxOption(stored::kFitScreenShape, CheckBoxFitScreenShape, false));
    table.push_back({stored::kMoreFolders, StoredType::Strings, std::nullopt,
                     [this](const SettingValue& value) {
                         moreFolders = FoldersFromStored(std::get<std::vector<std::string>>(value));
                         MakeMoreFolderWatches();
                     },
                     [this]() -> std::optional<SettingValue> {
                         if (moreFolders.empty()) return std::nullopt;
                         return StoredFolderStrings(moreFolders);
                     }});
    // The history comes back oldest first, each entry that is not empty,
    // untested.
    for (int index = stored::kFolderHistoryEntries - 1; index >= 0; --index)
        table.push_back({stored::FolderHistoryEntry(index), StoredType::Text, std::nullopt,
                         [this](const SettingValue& value) {
                             const std::string& folder = std::get<std::string>(value);
                             if (!folder.empty()) ComboBoxImageFolder.AddItem(folder);
                         },
                         [] { return std::optional<SettingValue>(); }});
    return table;
}

const StoredOption& TFormMain::StoredOptionNamed(const std::string& name) const {
    for (const StoredOption& option : storedOptions_)
        if (name == option.name) return option;
    throw Error("No stored option is named '" + name + "'");
}

void TFormMain::StoreOptions(const std::vector<std::string>& names) {
    std::vector<SettingChange> changes;
    for (const std::string& name : names) changes.push_back({name, StoredOptionNamed(name).inForce()});
    settings.Write(changes);
}

void TFormMain::StoreOption(const std::string& name) { StoreOptions({name}); }

void TFormMain::RestoreStoredValues(SettingsReader& reader) {
    RestoreWallpaperScreen(reader);
    for (const StoredOption& option : storedOptions_)
        if (const std::optional<SettingValue> value = reader.Read(option.name, option.type)) try {
                option.fill(*value);
            } catch (const Error& error) {
                platform.dialogs.ShowError(error.what());
            }
    DropRefusedStoredHotKeys();
    ShowFolderHistory();
}

}  // namespace orvane
