// Times the picture collection's scan: ScanPictureFolder with its
// subfolders, as the main window's LoadImageFolder runs it, on the real
// file system (POSIX natively, FileSystemWin32 on Windows).
//
// usage: scan-bench FOLDER [ROUNDS]
// Prints one line: pictures found and the fastest and median times.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "collection/folder_scan.h"

#ifdef _WIN32
#include "win32/system/file_system.h"
#else
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace orvane {
namespace {

#ifdef _WIN32
using ScanFileSystem = FileSystemWin32;
#else
// The scan's view of a POSIX tree: backslashes of the scan's paths are
// slashes, links are followed (as Wine shows them: as what they lead to),
// a folder is known by its device and inode. Names with a leading dot,
// the hidden ones, are skipped by the scan itself.
class ScanFileSystem : public FileSystem {
public:
    bool ListFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& visit) override {
        const std::string path = Native(folder);
        DIR* directory = opendir(path.c_str());
        if (!directory) return false;
        while (const dirent* entry = readdir(directory)) {
            FolderEntry listed{entry->d_name, entry->d_type == DT_DIR, false};
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct stat status {};
                listed.directory = stat((path + "/" + entry->d_name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
            }
            visit(listed);
        }
        closedir(directory);
        return true;
    }
    bool DirectoryExists(const std::string& path) override {
        struct stat status {};
        return stat(Native(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    }
    bool FileExists(const std::string& path) override {
        struct stat status {};
        return stat(Native(path).c_str(), &status) == 0 && S_ISREG(status.st_mode);
    }
    std::optional<std::string> FolderIdentity(const std::string& folder) override {
        struct stat status {};
        if (stat(Native(folder).c_str(), &status) != 0) return std::nullopt;
        return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    }
    // The scan neither writes nor reads sizes.
    void CreateFolder(const std::string&) override {}
    std::optional<uint64_t> FileSize(const std::string&) override { return std::nullopt; }

private:
    static std::string Native(std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }
};
#endif

int Run(const std::string& folder, int rounds) {
    ScanFileSystem files;
    std::vector<double> seconds;
    size_t pictures = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        pictures = ScanPictureFolder(files, folder, true).size();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("%zu pictures, fastest %.3f s, median %.3f s over %d rounds\n", pictures, seconds.front(),
                seconds[seconds.size() / 2], rounds);
    return 0;
}

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: scan-bench FOLDER [ROUNDS]\n");
        return 2;
    }
    try {
        return orvane::Run(argv[1], argc == 3 ? std::max(1, std::atoi(argv[2])) : 3);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scan-bench: %s\n", error.what());
        return 1;
    }
}
