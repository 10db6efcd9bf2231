#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/file_stream.h"
#include "base/program_log.h"
#include "system/file_system.h"
#include "base/text_lines.h"

namespace orvane {

// The files the program keeps beside its wallpaper file: that file, one per
// monitor, the picture cycle, the wallpaper history and the pictures never
// shown again. Each is written
// whole under a temporary name, then put in place.
inline constexpr const char* kPictureCycleFileName = "PictureCycle.txt";
inline constexpr const char* kWallpaperHistoryFileName = "WallpaperHistory.txt";
inline constexpr const char* kNeverShownFileName = "NeverShown.txt";

// `name` is the name of one of those files beside `wallpaperBmpPath`: its
// own, a monitor's of any number and either turn ("OrvaneBg-7a.bmp",
// "OrvaneBg-7b.bmp" beside "OrvaneBg.bmp") or of the single name older
// versions gave it ("OrvaneBg-7.bmp"), the cycle's or the history's.
bool IsOwnFileName(const std::string& wallpaperBmpPath, const std::string& name);

// Deletes every monitor's file beside `wallpaperBmpPath` whose path `shown`
// does not hold: the other turn of each monitor, those of monitors no
// longer attached, those older versions wrote. Those of the first
// `monitorsKnown` monitors are tried by name, any other found in the
// folder's listing. A file that stays (Windows may hold it a moment) is
// written to `log`; the next change or start tries again.
void RemoveMonitorFilesNotShown(const std::string& wallpaperBmpPath, const std::vector<std::string>& shown,
                                size_t monitorsKnown, ProgramLog& log);

// Deletes the temporary files that writes of those files left behind when
// the process ended meanwhile (Windows ends a hidden window's process a few
// seconds after the session ends), whatever monitors are attached now.
// Failures are ignored.
void RemoveLeftoverTemporaryOwnFiles(const std::string& wallpaperBmpPath);

// The list that `read` makes of the lines of the list file at `path` (the
// cycle's or the history's). The file is the program's own note: one that
// is missing, cannot be read, is larger than `mostBytes` or would take more
// memory than can be had gives an empty list; unless the file is simply not
// there, the log says `failure` and why.
template <typename Read>
auto ReadOwnListFile(const std::string& path, uint64_t mostBytes, ProgramLog& log, const std::string& failure,
                     Read read) -> decltype(read(LineSource())) {
    using List = decltype(read(LineSource()));
    try {
        FileLines file(path, mostBytes);
        return read(file.Source());
    } catch (const Error& error) {
        if (PathExists(path)) log.Write(failure + ": " + error.what());
    } catch (const std::bad_alloc&) {
        log.Write(failure + ": not enough memory");
    }
    return List();
}

// Writes `text` as the list file at `path`, its folder made first: whole
// beside the old file, then put in its place, so that a failed or cut write
// leaves the last list. A write that fails costs the list at the next
// start, and the log says `failure` and why.
void WriteOwnListFile(FileSystem& files, const std::string& path, const std::string& text, ProgramLog& log,
                      const std::string& failure);

}  // namespace orvane
