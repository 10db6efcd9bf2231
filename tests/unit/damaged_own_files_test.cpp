// The picture cycle and the wallpaper history are the program's own notes,
// read at every start: a damaged one, however large or strange, means a new
// cycle or no history, without a word, and costs little. Each start runs in
// a process of its own that may add 128 MB to its address space; the notes
// as they were read before took gigabytes for some of these.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/isolated_process.h"
#include "support/six_pictures_fixture.h"

namespace orvane {
namespace {

constexpr size_t kAddedAddressSpace = size_t(128) << 20;
constexpr double kMostAddedMegabytes = 32;

struct OwnFile {
    const char* name;
    const char* fileName;
    const char* header;
    // The start read the file as a damaged one.
    std::function<bool(const TFormMain&)> readAsDamaged;
};

// Writes a damaged file at a path, given the header of its kind.
struct Damage {
    const char* name;
    std::function<void(const std::string& path, const std::string& header)> write;
};

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Some twelve megabytes: less than a cycle of six pictures may be read.
constexpr size_t kMegabytesOfLines = size_t(12) << 20;

std::string Names(size_t bytes) {
    std::string text;
    for (size_t i = 0; text.size() < bytes; ++i) text += "C:\\n" + std::to_string(i) + ".jpg\n";
    return text;
}

const OwnFile kCycle{"Cycle", "PictureCycle.txt", "Orvane picture cycle 1", [](const TFormMain& form) {
                         return form.cycleAndHistory.Cycle().ShownCount() == 0 &&
                                form.cycleAndHistory.Cycle().Size() == form.CollectionPictures().size();
                     }};
const OwnFile kHistory{"History", "WallpaperHistory.txt", "Orvane wallpaper history 1",
                       [](const TFormMain& form) { return form.cycleAndHistory.History().Empty(); }};

const Damage kDamages[] = {
    {"HugeAndEmpty",  // 1.5 GB that the file system keeps as a hole
     [](const std::string& path, const std::string&) {
         WriteText(path, "");
         std::filesystem::resize_file(path, uintmax_t(1536) << 20);
     }},
    {"OnlyEmptyLines", [](const std::string& path, const std::string&) { WriteText(path, std::string(kMegabytesOfLines, '\n')); }},
    {"AHeaderFollowedByMegabytesOfNames",
     [](const std::string& path, const std::string& header) {
         WriteText(path, header + "\n3\n" + Names(kMegabytesOfLines));
     }},
    {"AHeaderFollowedByMegabytesOfOneLine",
     [](const std::string& path, const std::string& header) {
         WriteText(path, header + "\n3\n" + std::string(kMegabytesOfLines, 'x') + "\n");
     }},
    {"Binary",
     [](const std::string& path, const std::string&) {
         std::string bytes(size_t(1) << 20, '\0');
         uint32_t state = 12345;
         for (char& byte : bytes) byte = char((state = state * 1103515245u + 12345u) >> 24);
         WriteText(path, bytes);
     }},
    {"CutShort",
     [](const std::string& path, const std::string& header) {
         WriteText(path, header + "\n1\nC:\\a.jpg\nC:\\b.j");
     }},
};

struct DamagedOwnFile {
    OwnFile file;
    Damage damage;
};

void PrintTo(const DamagedOwnFile& c, std::ostream* os) { *os << c.file.name << " " << c.damage.name; }

std::vector<DamagedOwnFile> Cases() {
    std::vector<DamagedOwnFile> cases;
    for (const OwnFile& file : {kCycle, kHistory})
        for (const Damage& damage : kDamages) cases.push_back({file, damage});
    return cases;
}

class DamagedOwnFiles : public SixPicturesTest, public ::testing::WithParamInterface<DamagedOwnFile> {};

TEST_P(DamagedOwnFiles, MeanANewCycleOrNoHistoryAtLittleCost) {
    const DamagedOwnFile& c = GetParam();
    Changes(Start(), 3);  // a cycle under way and a history of two
    window.reset();
    c.damage.write(system.localAppDataFolder + "\\Orvane\\" + c.file.fileName, c.file.header);

    const test::ChildRun run = test::RunInChild(
        [&] {
            try {
                const TFormMain& form = Start();
                return c.file.readAsDamaged(form) && dialogs.errors.empty() ? 0 : 1;
            } catch (...) {
                return 2;
            }
        },
        test::kAddressSpaceCanBeLimited ? kAddedAddressSpace : 0);

    EXPECT_EQ(run.exitCode, 0) << "1: not read as damaged, 2: an exception, nothing: a crash";
    EXPECT_LT(run.addedPeakMegabytes, kMostAddedMegabytes);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedOwnFiles, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DamagedOwnFile>& info) {
                             return std::string(info.param.file.name) + info.param.damage.name;
                         });

}  // namespace
}  // namespace orvane
