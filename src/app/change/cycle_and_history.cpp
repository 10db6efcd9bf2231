#include "app/change/cycle_and_history.h"

#include "base/paths.h"
#include "base/file_io.h"
#include "desktop/own_files.h"
#include "desktop/wallpaper_values.h"

namespace orvane {

CycleAndHistory::CycleAndHistory(FileSystem& files, ProgramLog& log, const std::string& wallpaperBmpPath)
    : files_(files), log_(log), wallpaperBmpPath_(wallpaperBmpPath) {}

std::string CycleAndHistory::FileNamed(const char* name) const {
    return FolderOf(wallpaperBmpPath_) + "\\" + name;
}

void CycleAndHistory::LoadCycle(const std::vector<std::string>& imagePaths) {
    cycle_ = ReadOwnListFile(FileNamed(kPictureCycleFileName), PictureCycle::MostTextBytes(imagePaths), log_,
                             "Could not read the picture cycle, a new one starts",
                             [&](const LineSource& source) { return PictureCycle::Read(source, imagePaths); });
    cycle_.Follow(imagePaths);
}

void CycleAndHistory::LoadHistory() {
    history_ = ReadOwnListFile(FileNamed(kWallpaperHistoryFileName), WallpaperHistory::MostTextBytes(), log_,
                               "Could not read the wallpaper history, it starts empty",
                               [](const LineSource& source) { return WallpaperHistory::Read(source); });
}

void CycleAndHistory::SaveCycle() {
    WriteOwnListFile(files_, FileNamed(kPictureCycleFileName), cycle_.Encode(), log_,
                     "Could not save the picture cycle");
}

void CycleAndHistory::SaveHistory() {
    WriteOwnListFile(files_, FileNamed(kWallpaperHistoryFileName), history_.Encode(), log_,
                     "Could not save the wallpaper history");
}

}  // namespace orvane
