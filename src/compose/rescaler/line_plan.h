#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane {

// The walk that rescales a line of n pixels into m, written down once so
// that every row or column of that length can replay it. The walk only
// depends on n and m: which source pixel is read next, with which weight,
// and when a target pixel is complete.
//
// Target pixel d is the sum, in order, of source pixel `source[t]` times
// `weight[t]` for t in [firstTap[d], firstTap[d + 1]), starting from the
// first product, times `scale`, truncated, low 8 bits. Source indexes stay
// below n: the walk's reads of the copy of the last pixel at index n are
// recorded as reads of pixel n - 1, which holds the same bytes.
//
// Every tap of a target pixel but its first and last reads a whole source
// pixel: its weight is exactly 1, and multiplying by it changes nothing.
// `middleWeightsAreOne` records that this holds for the whole plan, so that
// the arithmetic may leave those multiplications out.
struct LinePlan {
    int n = 0;
    int m = 0;
    long double scale = 0;
    std::vector<int32_t> firstTap;  // m + 1 entries
    std::vector<int32_t> source;
    std::vector<long double> weight;
    bool middleWeightsAreOne = true;

    int TapCount(int d) const { return firstTap[size_t(d) + 1] - firstTap[size_t(d)]; }
    // The first and last source index that target pixel d reads.
    int FirstSource(int d) const { return source[size_t(firstTap[size_t(d)])]; }
    int LastSource(int d) const { return source[size_t(firstTap[size_t(d) + 1]) - 1]; }
};

// Refuses lengths the walk cannot take: negative ones, and zero, which
// the arithmetic would divide by.
void CheckLineLengths(int n, int m);

// The walk for n source pixels into m. Raises Error for refused lengths.
// The caller must hold an ExtendedPrecisionScope: the weights are the
// walk's own long double arithmetic.
LinePlan MakeLinePlan(int n, int m);

}  // namespace orvane
