#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/codecs/bitmap.h"
#include "platform/codecs/bmp_codec.h"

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

    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("orvane-file-io-" + std::to_string(::getpid()));
    std::string path_ = (folder_ / "wallpaper.bmp").string();
};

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

}  // namespace
}  // namespace orvane
