#pragma once

#include <string>
#include <vector>

#include "base/program_log.h"
#include "collection/picture_cycle.h"
#include "collection/wallpaper_history.h"
#include "system/file_system.h"

namespace orvane {

// The order of the random changes and the wallpapers shown before, each
// kept in a file beside the wallpaper's (the cycle may hold many thousands
// of names, too many for the registry). Both are the program's own notes,
// not settings: a file that is missing, damaged or would take more memory
// than can be had means a new cycle or an empty history, and a write that
// fails costs the note at the next start; both are said in the log.
class CycleAndHistory {
public:
    // `wallpaperBmpPath` is read at each call, as start-up sets it.
    CycleAndHistory(FileSystem& files, ProgramLog& log, const std::string& wallpaperBmpPath);

    const PictureCycle& Cycle() const { return cycle_; }
    PictureCycle& Cycle() { return cycle_; }
    const WallpaperHistory& History() const { return history_; }
    WallpaperHistory& History() { return history_; }

    // Read once the folder is scanned, within what its collection can
    // explain, and made to follow it.
    void LoadCycle(const std::vector<std::string>& imagePaths);
    void LoadHistory();
    void ForgetHistory() { history_ = WallpaperHistory(); }
    // Written whole beside the old file, then put in its place: a failed or
    // cut write leaves the last one.
    void SaveCycle();
    void SaveHistory();

private:
    std::string FileNamed(const char* name) const;

    FileSystem& files_;
    ProgramLog& log_;
    const std::string& wallpaperBmpPath_;
    PictureCycle cycle_;
    WallpaperHistory history_;
};

}  // namespace orvane
