#pragma once

#include <string>

// The names the settings key holds the program's values under, as users
// have them stored: they stay as they are whatever the window's controls
// are called.
namespace orvane::stored {

// Options.
inline constexpr const char* kPicturesFolder = "ImagesDir";
inline constexpr const char* kShownPicture = "ImagePath";
inline constexpr const char* kIconTextColor = "IconTextColor";
inline constexpr const char* kIconBackgroundColor = "IconBackgroundColor";
inline constexpr const char* kWindowPlaces = "WindowPlaces";
inline constexpr const char* kSamePictureOnEveryMonitor = "SamePictureOnEveryMonitor";
inline constexpr const char* kNoPreview = "CheckBoxDisableThumbnail";
inline constexpr const char* kAutomaticDisplayMode = "CheckBoxAuto";
inline constexpr const char* kShrinkToScreen = "CheckBoxShrinkToScreen";
inline constexpr const char* kEnlargeToScreen = "CheckBoxEnlargeToScreen";
inline constexpr const char* kHighQualityStretch = "CheckBoxHQStretch";
inline constexpr const char* kNoBorders = "CheckBoxNoBorders";
inline constexpr const char* kIconLabelsTransparent = "RadioButtonIconTransparency";
inline constexpr const char* kChangeAtStartup = "CheckBoxChangeAtStartup";
inline constexpr const char* kChangeOnTimer = "CheckBoxChangeOnTimer";
inline constexpr const char* kMinutes = "EditMinutes";
inline constexpr const char* kNotOnBattery = "CheckBoxNotOnBattery";
inline constexpr const char* kIncludeSubfolders = "CheckBoxIncSubFolders";
// The further picture folders (REG_MULTI_SZ), "\**" after one taken with
// its subfolders.
inline constexpr const char* kMoreFolders = "MoreImageFolders";
inline constexpr const char* kFitScreenShape = "CheckBoxFitScreenShape";
// The hot keys' names are those of kHotKeyActions.

// The folder history, the newest entry under index 0.
inline constexpr int kFolderHistoryEntries = 10;
inline std::string FolderHistoryEntry(int index) { return "ComboBoxImageFolder" + std::to_string(index); }

// The program's own notes.
inline constexpr const char* kWallpaperScreenWidth = "WallpaperScreenWidth";
inline constexpr const char* kWallpaperScreenHeight = "WallpaperScreenHeight";
inline constexpr const char* kMonitorPictures = "MonitorPictures";
inline constexpr const char* kPreparedForSession = "WallpaperForNextSession";

}  // namespace orvane::stored
