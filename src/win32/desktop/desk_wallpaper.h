#pragma once

#include <string>

#include "base/program_log.h"

namespace orvane {

// SPI_SETDESKWALLPAPER with the file's full path and SPIF_UPDATEINIFILE |
// SPIF_SENDCHANGE, on a thread of its own: the window's thread waits for
// it a few seconds at most, taking the messages sent to its windows. The
// first call that runs out is written to `log`, the later ones only once
// a call has answered in time again. Whether the system accepted it; true
// for one that ran out (its broadcast is what waits).
class DeskWallpaperCall {
public:
    explicit DeskWallpaperCall(ProgramLog& log) : log_(log) {}
    bool Show(const std::string& path);

private:
    ProgramLog& log_;
    bool ranOut_ = false;
};

}  // namespace orvane
