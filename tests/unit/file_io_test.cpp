#include "base/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "image/bmp_codec.h"
#include "base/error.h"
#include "base/file_stream.h"

namespace orvane {
namespace {

class ReplacingAFile : public ::testing::Test {
protected:
    ReplacingAFile() { std::filesystem::create_directories(folder_); }
    ~ReplacingAFile() override { std::filesystem::remove_all(folder_); }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    void Create(const std::string& name) const { std::ofstream(folder_ / name) << name; }

    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("orvane-file-io-" + std::to_string(::getpid()));
    std::string path_ = (folder_ / "wallpaper.bmp").string();
};

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TEST_F(ReplacingAFile, AFailureWhileWritingLeavesTheOldFileAndNoTemporaryOne) {
    ReplaceFileContent(path_, std::vector<uint8_t>{1, 2, 3});
    EXPECT_THROW(ReplaceFileWith(path_,
                                 [](const ByteWriter& write) {
                                     const std::vector<uint8_t> half(100000, 9);
                                     write(half.data(), half.size());
                                     throw std::runtime_error("decoding stopped");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(ReadWholeFile(path_), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"wallpaper.bmp"});
}

TEST_F(ReplacingAFile, ABitmapWrittenInPiecesIsItsEncodedFile) {
    Bitmap bitmap(1001, 203, PixelFormat::Bits24);  // rows of 3004 bytes, several buffers' worth
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < 3 * bitmap.Width(); ++x) bitmap.Row(y)[x] = uint8_t(x * 7 + y);
    size_t largestPiece = 0;
    ReplaceFileWith(path_, [&](const ByteWriter& write) {
        WriteBmp(bitmap, [&](const uint8_t* data, size_t size) {
            largestPiece = std::max(largestPiece, size);
            write(data, size);
        });
    });
    EXPECT_EQ(ReadWholeFile(path_), EncodeBmp(bitmap));
    EXPECT_LT(largestPiece, size_t(80000));  // never the whole file at once
}

TEST_F(ReplacingAFile, PiecesWrittenOutOfOrderLandAtTheirOffsetsWithZerosInTheGaps) {
    ReplaceFileWithPieces(path_, [](const PositionedWriter& write) {
        const std::vector<uint8_t> tail = Bytes("tail"), head = Bytes("head");
        write(8, tail.data(), tail.size());
        write(0, head.data(), head.size());
    });
    EXPECT_EQ(ReadWholeFile(path_), Bytes(std::string("head\0\0\0\0tail", 12)));
}

TEST_F(ReplacingAFile, AFileThatCannotBePutInPlaceLeavesNoTemporaryOne) {
    std::filesystem::create_directories(folder_ / "wallpaper.bmp" / "inside");
    EXPECT_THROW(ReplaceFileContent(path_, Bytes("new")), Error);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"wallpaper.bmp"});
}

// The message of a replacement that fails, as the user's box would show it.
std::string FailureOf(const std::function<void()>& replace) {
    try {
        replace();
    } catch (const Error& error) {
        return error.what();
    }
    return "no failure";
}

// A disk that fills up while the file is written, as a limit of the size
// of the files the process may write, in a child of its own: the child
// writes the failure's message into `report`.
std::string FailureOnAFullDisk(const std::string& path, const std::string& report) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        const rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        const std::string message =
            FailureOf([&] { ReplaceFileContent(path, std::vector<uint8_t>(100000, 7)); });
        std::ofstream(report) << message;
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
    std::ifstream in(report);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary file is the program's own affair: the user is told of the
// file it stands for.
TEST_F(ReplacingAFile, AFailureNamesTheFileNotItsTemporaryStandIn) {
    ReplaceFileContent(path_, Bytes("old"));
    const std::string report = (folder_ / "report.txt").string();
    const std::string full = FailureOnAFullDisk(path_, report);
    EXPECT_EQ(full.rfind("Cannot write " + path_ + ": ", 0), 0u) << full;
    EXPECT_EQ(full.find(".tmp"), std::string::npos) << full;
    EXPECT_EQ(ReadWholeFile(path_), Bytes("old"));

    const std::string inMissingFolder = (folder_ / "gone" / "wallpaper.bmp").string();
    const std::string missing = FailureOf([&] { ReplaceFileContent(inMissingFolder, Bytes("new")); });
    EXPECT_EQ(missing.rfind("Cannot create " + inMissingFolder + ": ", 0), 0u) << missing;
    EXPECT_EQ(missing.find(".tmp"), std::string::npos) << missing;
}

TEST_F(ReplacingAFile, LeftoverTemporaryFilesOfTheTargetAloneAreRemoved) {
    struct Entry {
        std::string name;
        bool removed;
    };
    const std::vector<Entry> entries = {
        {"OrvaneBg.bmp.tmp1", true},       {"OrvaneBg.bmp.tmp16777215", true}, {"OrvaneBg.bmp", false},
        {"OrvaneBg.bmp.tmpx", false},      {"OrvaneBg.bmp.tmp", false},        {"Other.bmp.tmp12", false},
        {"OrvaneBg.bmp.tmp12x", false},    {"OrvaneBg.bmp.tmp-3", false},      {"xOrvaneBg.bmp.tmp3", false},
        {"OrvaneBg.bmp.tmp.tmp4", false},  {"orvanebg.bmp.tmp5", false},
    };
    for (const Entry& entry : entries) Create(entry.name);
    std::filesystem::create_directories(folder_ / "OrvaneBg.bmp.tmp77");  // a folder, not a file

    RemoveLeftoverTemporaryFiles((folder_ / "OrvaneBg.bmp").string());

    for (const Entry& entry : entries)
        EXPECT_EQ(std::filesystem::exists(folder_ / entry.name), !entry.removed) << entry.name;
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "OrvaneBg.bmp.tmp77"));
}

TEST_F(ReplacingAFile, LeftoversOfAFolderThatDoesNotExistAreNoError) {
    EXPECT_NO_THROW(RemoveLeftoverTemporaryFiles((folder_ / "missing" / "OrvaneBg.bmp").string()));
}

class OpenFile : public ReplacingAFile {};

TEST_F(OpenFile, ReadsAtAnOffsetAsFarAsTheFileGoes) {
    ReplaceFileContent(path_, Bytes("0123456789"));
    FileStream file = FileStream::OpenForReading(path_);
    EXPECT_EQ(file.Size(), 10u);
    std::vector<uint8_t> buffer(6, 0);
    EXPECT_EQ(file.ReadAt(7, buffer.data(), buffer.size()), 3u);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 3), Bytes("789"));
    EXPECT_EQ(file.ReadAt(10, buffer.data(), buffer.size()), 0u);
    EXPECT_EQ(file.ReadAt(1000, buffer.data(), buffer.size()), 0u);
    EXPECT_EQ(file.Read(buffer.data(), 4), 4u);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 4), Bytes("0123"));
}

TEST_F(OpenFile, RefusesWhatIsNoFileNamingThePath) {
    struct Case {
        std::string path;
        std::string message;
    };
    const std::vector<Case> cases = {{folder_.string(), "not a file"}, {path_ + ".missing", "Cannot open"}};
    for (const Case& refused : cases) {
        try {
            ReadWholeFile(refused.path);
            ADD_FAILURE() << refused.path << " was read";
        } catch (const Error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(refused.path), std::string::npos) << message;
            EXPECT_NE(message.find(refused.message), std::string::npos) << message;
        }
    }
}

// A named pipe no program writes to would hold the reader until one came:
// it is refused as soon as it is opened.
TEST_F(OpenFile, RefusesAPipeWithoutWaitingForAWriter) {
    const std::string pipe = path_ + ".pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::future<void> reading = std::async(std::launch::async, [&] { ReadWholeFile(pipe); });
    if (reading.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "the read of a pipe waited for a writer";
        ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));  // lets the reader go
    }
    try {
        reading.get();
        ADD_FAILURE() << "a pipe was read";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("not a file"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace orvane
