#pragma once

#include <string>
#include <utility>

#include "base/error.h"

namespace orvane {

// Why a picture could not be had.
enum class PictureFault {
    UnreadableFile,  // the file cannot be opened or read to its end
    DamagedData,     // what it holds is damaged or of a kind not decoded
    TooLarge,        // it needs more than a file or the memory can hold
};

// A picture file that cannot be read or decoded: raised where the failure
// is found, with the file's path (none for a picture held in memory), the
// fault and the message the user is told.
class PictureError : public Error {
public:
    PictureError(PictureFault fault, std::string path, const std::string& message)
        : Error(message), fault_(fault), path_(std::move(path)) {}
    PictureFault Fault() const { return fault_; }
    const std::string& Path() const { return path_; }

private:
    PictureFault fault_;
    std::string path_;
};

}  // namespace orvane
