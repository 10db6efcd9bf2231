#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// An open file, read or written through the system's own calls so that
// any path the system takes works: on Windows one longer than MAX_PATH, or
// on a network share. Paths are UTF-8. Failures raise Error. Move-only; the
// destructor closes the file, ignoring errors (Close reports them).
class FileStream {
public:
    // An existing regular file, to read.
    static FileStream OpenForReading(const std::string& path);
    // A file created for writing, emptied if it exists. Its errors name
    // `reportedAs` when given: the file a temporary one stands for.
    static FileStream CreateForWriting(const std::string& path, const std::string& reportedAs = {});
    // A file to add to at its end, created when missing; others may read,
    // write and delete it meanwhile.
    static FileStream OpenForAppending(const std::string& path);

    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream();

    uint64_t Size() const;
    // Reads up to `size` bytes from the current position and moves past
    // them; fewer only at the end of the file (0 there).
    size_t Read(uint8_t* data, size_t size);
    // The same from `offset`; where Read goes on from afterwards is not
    // defined (Windows moves the position, POSIX systems do not).
    size_t ReadAt(uint64_t offset, uint8_t* data, size_t size);
    // Writes all the bytes at `offset`; the file grows as needed, and what
    // was never written reads as zeros.
    void WriteAt(uint64_t offset, const uint8_t* data, size_t size);
    // Writes all the bytes at the end of a file opened for appending.
    void Append(const uint8_t* data, size_t size);
    // Closes the file, raising Error when the system reports that what was
    // written did not make it.
    void Close();

private:
    FileStream(intptr_t handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    void Release() noexcept;

    intptr_t handle_;  // a descriptor, or a Windows HANDLE; -1 when closed
    std::string path_;  // as errors name it
};

// Puts the file `from` in place of `to` in one step, replacing it.
void MoveFileReplacing(const std::string& from, const std::string& to);

// Creates a folder whose parent exists; false when there is none at
// `path` afterwards.
bool CreateFolder(const std::string& path) noexcept;

// Whether there is a file or folder at `path`.
bool PathExists(const std::string& path) noexcept;

// Deletes a file; false when it could not be deleted.
bool RemoveFile(const std::string& path) noexcept;

// The names of the files (not folders) in a folder; none when it cannot be
// listed.
std::vector<std::string> FileNamesIn(const std::string& folder);

}  // namespace orvane
