// orvane-picture-list-bench: how long the full list takes, with 50,000
// rows, to fill, to sort and to follow typing in its search box.
//
// usage: orvane-picture-list-bench [ROWS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "picture_list/picture_list.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

std::vector<orvane::PictureRow> Rows(int count) {
    static const char* const kWords[] = {"Été", "plage", "Noël", "montagne", "Straße", "famille", "IMG", "Øresund"};
    std::vector<orvane::PictureRow> rows;
    for (int i = 0; i < count; ++i) {
        orvane::PictureRow row;
        row.name = std::string(kWords[i % 8]) + "-" + kWords[(i / 8) % 8] + "-" + std::to_string(i) + ".jpg";
        row.folder = "D:\\Photos\\" + std::to_string(2000 + i % 25);
        row.path = row.folder + "\\" + row.name;
        row.writeTime = 133000000000000000ull + uint64_t(i) * 7919 % 100000 * 10000000ull;
        rows.push_back(std::move(row));
    }
    return rows;
}

template <class Work>
double Slowest(int times, Work work) {
    double slowest = 0;
    for (int i = 0; i < times; ++i) {
        const auto start = Clock::now();
        work();
        slowest = std::max(slowest, Milliseconds(Clock::now() - start));
    }
    return slowest;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 50000;
    std::vector<orvane::PictureRow> rows = Rows(count);
    orvane::PictureList list;
    const double fill = Slowest(1, [&] { list.SetRows(rows); });
    std::printf("rows: %d\nfill (fold and sort by name): %.1f ms\n", count, fill);
    std::printf("sort by date: %.1f ms\n", Slowest(3, [&] { list.SortBy(orvane::PictureSort::Date); }));
    std::printf("sort by folder: %.1f ms\n", Slowest(3, [&] { list.SortBy(orvane::PictureSort::Folder); }));
    list.SortBy(orvane::PictureSort::Name, false);
    // "noel-plage-4" typed letter by letter, then erased.
    const std::string typed = "NOËL-plage-4";
    double slowestKey = 0;
    size_t shown = 0;
    for (size_t length = 1; length <= typed.size(); ++length) {
        if ((typed[length - 1] & 0xC0) == 0xC0) continue;  // mid-letter
        slowestKey = std::max(slowestKey, Slowest(3, [&] { list.SetFilter(typed.substr(0, length)); }));
        shown = list.Count();
    }
    for (size_t length = typed.size(); length-- > 0;)
        slowestKey = std::max(slowestKey, Slowest(1, [&] { list.SetFilter(typed.substr(0, length)); }));
    std::printf("slowest key of the search: %.2f ms (\"%s\" shows %zu rows)\n", slowestKey, typed.c_str(), shown);
    return 0;
}
