// The thumbnails kept on disk: found again for the very key they were
// stored for, never for a changed picture or another path that shares
// their file name, dropped when damaged, and held to their bound, the
// oldest going first.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "support/picture_files.h"
#include "thumbnails/thumbnail_cache.h"
#include "thumbnails/thumbnail_entry.h"

namespace orvane {
namespace {

Thumbnail Flat(int width, int height, uint8_t shade) {
    Thumbnail thumbnail{Bitmap(width, height, PixelFormat::Bits24), width * 10, height * 10};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x) thumbnail.bitmap.Row(y)[x] = uint8_t(shade + x % 3 * 20);
    return thumbnail;
}

// A thumbnail of noise, which compresses as badly as a photo's.
Thumbnail Noisy(uint32_t seed) {
    Thumbnail thumbnail = Flat(128, 96, 0);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128 * 3; ++x) thumbnail.bitmap.Row(y)[x] = uint8_t((seed = seed * 1103515245 + 12345) >> 16);
    return thumbnail;
}

ThumbnailKey KeyOf(const std::string& path, uint64_t size = 1000, int64_t modified = 42) {
    return {path, size, modified};
}

class ThumbnailCacheTest : public test::PictureFilesTest {
protected:
    std::string Folder() const { return (folder_ / "Thumbnails").string(); }
    // Where the entry of a path lies, in whichever generation.
    std::filesystem::path EntryFile(const std::string& path) const {
        for (const char* generation : {"a", "b"}) {
            const std::filesystem::path file = folder_ / "Thumbnails" / generation / ThumbnailEntryName(path);
            if (std::filesystem::exists(file)) return file;
        }
        return {};
    }
    uint64_t BytesOnDisk() const {
        uint64_t bytes = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_ / "Thumbnails"))
            if (entry.is_regular_file()) bytes += entry.file_size();
        return bytes;
    }
};

TEST_F(ThumbnailCacheTest, FindsAThumbnailForItsKeyAlone) {
    ThumbnailCache cache(Folder());
    EXPECT_FALSE(cache.Find(KeyOf("C:\\Pictures\\a.jpg")));
    cache.Store(KeyOf("C:\\Pictures\\a.jpg"), Flat(64, 48, 100));

    const std::optional<Thumbnail> found = cache.Find(KeyOf("C:\\Pictures\\a.jpg"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bitmap.Width(), 64);
    EXPECT_EQ(found->bitmap.Height(), 48);
    EXPECT_EQ(found->pictureWidth, 640);
    EXPECT_EQ(found->pictureHeight, 480);
    EXPECT_NEAR(found->bitmap.Row(20)[30], 100, 4);
    EXPECT_NEAR(found->bitmap.Row(20)[31], 120, 4);
    // Found again by another cache of the same folder, as at the next start.
    EXPECT_TRUE(ThumbnailCache(Folder()).Find(KeyOf("C:\\Pictures\\a.jpg")));

    EXPECT_FALSE(cache.Find(KeyOf("C:\\Pictures\\a.jpg", 1001))) << "the picture's size changed";
    EXPECT_FALSE(cache.Find(KeyOf("C:\\Pictures\\a.jpg", 1000, 43))) << "its write time changed";
    EXPECT_FALSE(cache.Find(KeyOf("C:\\Pictures\\b.jpg")));
}

TEST_F(ThumbnailCacheTest, AChangedPictureIsMadeAgainInPlaceOfTheOldEntry) {
    ThumbnailCache cache(Folder());
    cache.Store(KeyOf("a.jpg", 1000, 1), Flat(64, 48, 10));
    cache.Store(KeyOf("a.jpg", 2000, 2), Flat(32, 32, 200));
    EXPECT_FALSE(cache.Find(KeyOf("a.jpg", 1000, 1)));
    const std::optional<Thumbnail> found = cache.Find(KeyOf("a.jpg", 2000, 2));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bitmap.Width(), 32);
    EXPECT_NEAR(found->bitmap.Row(0)[0], 200, 4);
}

// Two paths whose entries share a file name: the one stored there is the
// other's, whose key the entry holds.
TEST_F(ThumbnailCacheTest, NeverShowsTheThumbnailOfAnotherPathThatSharesItsFileName) {
    ThumbnailCache cache(Folder());
    cache.Store(KeyOf("a.jpg"), Flat(16, 16, 50));
    const std::filesystem::path entryOfA = EntryFile("a.jpg");
    ASSERT_FALSE(entryOfA.empty());
    std::filesystem::copy_file(entryOfA, entryOfA.parent_path() / ThumbnailEntryName("b.jpg"));
    EXPECT_FALSE(cache.Find(KeyOf("b.jpg")));
    EXPECT_TRUE(cache.Find(KeyOf("a.jpg")));
}

TEST_F(ThumbnailCacheTest, DropsADamagedEntry) {
    const auto cut = [](std::vector<char>& bytes) { bytes.resize(bytes.size() - 9); };
    const auto flipped = [](std::vector<char>& bytes) { bytes[bytes.size() / 2] ^= 0x10; };
    const auto emptied = [](std::vector<char>& bytes) { bytes.clear(); };
    const auto grown = [](std::vector<char>& bytes) { bytes.push_back(0); };
    for (const auto& damage : std::vector<std::function<void(std::vector<char>&)>>{cut, flipped, emptied, grown}) {
        ThumbnailCache cache(Folder());
        cache.Store(KeyOf("a.jpg"), Flat(40, 30, 90));
        const std::filesystem::path entry = EntryFile("a.jpg");
        std::ifstream in(entry, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        damage(bytes);
        std::ofstream(entry, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));

        EXPECT_FALSE(cache.Find(KeyOf("a.jpg")));
        EXPECT_FALSE(std::filesystem::exists(entry));
    }
}

// Every cut of an entry, down to a byte of it, is damaged; the whole one
// is found for its key alone.
TEST(ThumbnailEntry, IsFoundWholeAndForItsKeyAlone) {
    const std::vector<uint8_t> entry = EncodeThumbnailEntry(KeyOf("a.jpg"), Flat(8, 8, 60));
    for (size_t size = 0; size < entry.size(); ++size)
        ASSERT_EQ(DecodeThumbnailEntry(std::span(entry).first(size), KeyOf("a.jpg")).state, EntryState::Damaged)
            << size << " bytes";
    EXPECT_EQ(DecodeThumbnailEntry(entry, KeyOf("a.jpg")).state, EntryState::Found);
    EXPECT_EQ(DecodeThumbnailEntry(entry, KeyOf("a.jpg", 1000, 41)).state, EntryState::OtherKey);
    EXPECT_EQ(DecodeThumbnailEntry(entry, KeyOf("a.jpeg")).state, EntryState::OtherKey);
}

// 30 entries of about 5 KB each in a bound of 60 KB: the folder never
// holds more than the bound and one entry, the latest entries are there,
// the first ones gone; one looked at all along stays.
TEST_F(ThumbnailCacheTest, HoldsItsBoundDroppingTheOldestFirst) {
    const uint64_t entryBytes = EncodeThumbnailEntry(KeyOf("x.jpg"), Noisy(0)).size();
    const uint64_t bound = 12 * entryBytes;
    ThumbnailCache cache(Folder(), bound);
    cache.Store(KeyOf("kept.jpg"), Noisy(99));
    for (int i = 0; i < 30; ++i) {
        cache.Store(KeyOf(std::to_string(i) + ".jpg"), Noisy(uint32_t(i)));
        EXPECT_LE(BytesOnDisk(), bound + 2 * entryBytes) << "after entry " << i;
        EXPECT_TRUE(cache.Find(KeyOf("kept.jpg"))) << "after entry " << i;
    }
    EXPECT_TRUE(cache.Find(KeyOf("29.jpg")));
    EXPECT_TRUE(cache.Find(KeyOf("25.jpg")));
    EXPECT_FALSE(cache.Find(KeyOf("0.jpg")));
    EXPECT_FALSE(cache.Find(KeyOf("5.jpg")));
    // The bytes already there count after a restart too.
    ThumbnailCache again(Folder(), bound);
    for (int i = 30; i < 45; ++i) again.Store(KeyOf(std::to_string(i) + ".jpg"), Noisy(uint32_t(i)));
    EXPECT_LE(BytesOnDisk(), bound + 2 * entryBytes);
}

// Four workers, each storing and finding keys of its own and one key
// shared by all, with generations turning meanwhile: whatever is found is
// a whole thumbnail of its key, and the bound holds but for the entries
// the workers were writing when it was reached.
TEST_F(ThumbnailCacheTest, TakesFindsAndStoresFromSeveralThreadsAtOnce) {
    const uint64_t entryBytes = EncodeThumbnailEntry(KeyOf("x.jpg"), Noisy(0)).size();
    ThumbnailCache cache(Folder(), 40 * entryBytes);
    std::vector<std::thread> workers;
    std::atomic<int> wrong{0};
    for (int worker = 0; worker < 4; ++worker)
        workers.emplace_back([&, worker] {
            for (int i = 0; i < 40; ++i) {
                const bool shared = i % 5 == 0;
                const ThumbnailKey key = KeyOf(shared ? "shared.jpg" : std::to_string(worker * 100 + i) + ".jpg");
                const int width = shared ? 64 : 128;
                Thumbnail thumbnail = Noisy(uint32_t(i));
                if (shared) thumbnail = Flat(width, 32, 7);
                cache.Store(key, thumbnail);
                const std::optional<Thumbnail> found = cache.Find(key);
                if (found && found->bitmap.Width() != width) ++wrong;
            }
        });
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(BytesOnDisk(), 44 * entryBytes);
}

}  // namespace
}  // namespace orvane
