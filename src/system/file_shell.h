#pragma once

#include <string>

namespace orvane {

// What the desktop's shell does with a file. Each call may take seconds
// (a share, a program slow to start): they are made aside, on a thread of
// their own. Failures raise Error.
class FileShell {
public:
    virtual ~FileShell() = default;
    // Opens the file with the program the user chose for its kind.
    virtual void OpenFile(const std::string& path) = 0;
    // A window of the file's folder, the file selected.
    virtual void ShowInFolder(const std::string& path) = 0;
    // Sends the file to the Recycle Bin, never deleting it outright without
    // the user's word: where it cannot be recycled (a share without a
    // Recycle Bin) the system asks first. False when the user refused.
    virtual bool RecycleFile(const std::string& path) = 0;
};

}  // namespace orvane
