#include "app/change/cycle_and_history.h"

#include <new>

#include "desktop/own_files.h"
#include "desktop/wallpaper_values.h"
#include "base/error.h"
#include "base/file_io.h"
#include "base/text_lines.h"

namespace orvane {
namespace {

// The note read from `file` by `read`, or `empty` when it cannot be had.
template <typename Note, typename Read>
Note ReadOr(const std::string& file, uint64_t mostBytes, Read read) {
    try {
        FileLines lines(file, mostBytes);
        return read(lines.Source());
    } catch (const Error&) {
        return Note();
    } catch (const std::bad_alloc&) {
        return Note();
    }
}

}  // namespace

CycleAndHistory::CycleAndHistory(FileSystem& files, const std::string& wallpaperBmpPath)
    : files_(files), wallpaperBmpPath_(wallpaperBmpPath) {}

std::string CycleAndHistory::FileNamed(const char* name) const {
    return FolderPart(wallpaperBmpPath_) + "\\" + name;
}

void CycleAndHistory::LoadCycle(const std::vector<std::string>& imagePaths) {
    cycle_ = ReadOr<PictureCycle>(FileNamed(kPictureCycleFileName), PictureCycle::MostTextBytes(imagePaths),
                                  [&](const LineSource& source) { return PictureCycle::Read(source, imagePaths); });
    cycle_.Follow(imagePaths);
}

void CycleAndHistory::LoadHistory() {
    history_ = ReadOr<WallpaperHistory>(FileNamed(kWallpaperHistoryFileName), WallpaperHistory::MostTextBytes(),
                                        [](const LineSource& source) { return WallpaperHistory::Read(source); });
}

void CycleAndHistory::SaveCycle() { Write(FileNamed(kPictureCycleFileName), cycle_.Encode()); }

void CycleAndHistory::SaveHistory() { Write(FileNamed(kWallpaperHistoryFileName), history_.Encode()); }

void CycleAndHistory::Write(const std::string& file, const std::string& text) {
    try {
        files_.CreateFolder(FolderPart(file));
        ReplaceFileContent(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const Error&) {
    }
}

}  // namespace orvane
