// Times the picture collection's scan: TFormMain::LoadImageFolder with its
// subfolders, on the real file system (POSIX natively, FileSystemWin32 on
// Windows) and fake services for everything else.
//
// usage: scan-bench FOLDER [ROUNDS]
// Prints one line: pictures found and the fastest and median times.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/form_main.h"
#include "fakes/fake_desktop_services.h"
#include "fakes/fake_hot_keys.h"
#include "fakes/fake_shell.h"
#include "fakes/fake_system_info.h"
#include "fakes/in_memory_registry.h"

#ifdef _WIN32
#include "win32/system/file_system.h"
#include "win32/system/system_info.h"
#else
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace orvane {
namespace {

#ifdef _WIN32
using ScanFileSystem = FileSystemWin32;

// The system's own ordering of names, as the program sorts them.
class ScanSystemInfo : public FakeSystemInfo {
public:
    int CompareTextIgnoringCase(const std::string& a, const std::string& b) override {
        return real_.CompareTextIgnoringCase(a, b);
    }

private:
    SystemInfoWin32 real_;
};
#else
using ScanSystemInfo = FakeSystemInfo;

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

private:
    static std::string Native(std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }
};
#endif

int Run(const std::string& folder, int rounds) {
    InMemoryRegistry registry;
    ScanFileSystem files;
    ScanSystemInfo system;
    system.fileVersions[system.executablePath] = {1, 0, 0, 0};
    system.windowsDirectory = folder + "\\no-such-folder";
    FakeDesktopServices desktop;
    FakeHotKeys hotKeys;
    FakeDialogs dialogs;
    FakeApplication application;
    FakeFolderPicker folderPicker;
    PlatformServices services{registry, files, system, desktop, hotKeys, dialogs, application, folderPicker};
    TFormMain form(services);
    form.FormCreate();

    std::vector<double> seconds;
    size_t pictures = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        form.LoadImageFolder(folder, true);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        pictures = form.state.imagePaths.size();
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
