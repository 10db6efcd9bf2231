#include "desktop/own_files.h"

#include <algorithm>

#include "desktop/monitor_pictures.h"
#include "base/file_io.h"
#include "desktop/wallpaper_values.h"
#include "base/paths.h"

namespace orvane {
namespace {

// A monitor's file is the wallpaper's with its number put in, followed by
// the letter of its turn or, as older versions named it, by none: what
// comes before and after the number is what the old files of monitors 1
// and 2 share.
bool IsMonitorFileName(const std::string& wallpaperName, const std::string& name) {
    const std::string first = OldMonitorWallpaperPath(wallpaperName, 0);
    const std::string second = OldMonitorWallpaperPath(wallpaperName, 1);
    size_t before = 0;
    while (first[before] == second[before]) ++before;
    const std::string after = first.substr(before + 1);
    if (name.size() <= before + after.size() || name.compare(0, before, first, 0, before) != 0 ||
        name.compare(name.size() - after.size(), after.size(), after) != 0)
        return false;
    std::string number = name.substr(before, name.size() - before - after.size());
    if (number.back() == 'a' || number.back() == 'b') number.pop_back();
    if (number.empty()) return false;
    // Written without leading zeros, from 1; more digits than any count of
    // monitors are no file of ours.
    return number.size() <= 9 && number[0] != '0' && number.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool IsOwnFileName(const std::string& wallpaperBmpPath, const std::string& name) {
    const std::string wallpaperName = FileNamePart(wallpaperBmpPath);
    return name == wallpaperName || name == kPictureCycleFileName || name == kWallpaperHistoryFileName ||
           name == kNeverShownFileName ||
           IsMonitorFileName(wallpaperName, name);
}

void RemoveMonitorFilesNotShown(const std::string& wallpaperBmpPath, const std::vector<std::string>& shown,
                                size_t monitorsKnown, ProgramLog& log) {
    const std::string folder = FolderWithSeparatorOf(wallpaperBmpPath);
    const std::string wallpaperName = FileNamePart(wallpaperBmpPath);
    std::vector<std::string> paths;
    for (size_t i = 0; i < monitorsKnown; ++i)
        for (const std::string& path : {MonitorWallpaperPath(wallpaperBmpPath, i, MonitorFileTurn::First),
                                        MonitorWallpaperPath(wallpaperBmpPath, i, MonitorFileTurn::Second),
                                        OldMonitorWallpaperPath(wallpaperBmpPath, i)})
            paths.push_back(path);
    for (const std::string& name : FileNamesIn(folder))
        if (IsMonitorFileName(wallpaperName, name)) paths.push_back(folder + name);
    for (const std::string& path : paths) {
        if (std::find(shown.begin(), shown.end(), path) != shown.end() || !PathExists(path)) continue;
        if (!RemoveFile(path) && PathExists(path)) log.Write("Could not remove a monitor's old wallpaper file: " + path);
    }
}

void RemoveLeftoverTemporaryOwnFiles(const std::string& wallpaperBmpPath) {
    RemoveLeftoverTemporaryFilesBeside(
        wallpaperBmpPath, [&](const std::string& name) { return IsOwnFileName(wallpaperBmpPath, name); });
}

void WriteOwnListFile(FileSystem& files, const std::string& path, const std::string& text, ProgramLog& log,
                      const std::string& failure) {
    try {
        files.CreateFolder(FolderOf(path));
        ReplaceFileContent(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const Error& error) {
        log.Write(failure + ": " + error.what());
    }
}

}  // namespace orvane
