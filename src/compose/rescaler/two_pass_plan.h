#pragma once

#include <cstddef>

#include "compose/rescaler/line_plan.h"

namespace orvane {

// The plans of one rescale of a picture: rows first, into an intermediate
// as wide as the target and as high as the source, then columns. A pass
// between equal lengths leaves every byte as it is (scale 1 walks each
// pixel with weight 1), so it is skipped.
struct TwoPassPlan {
    int k = 0;  // bytes per pixel
    int sourceWidth = 0;
    int sourceHeight = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    LinePlan rows;     // empty when the widths are equal
    LinePlan columns;  // empty when the heights are equal

    bool ResamplesRows() const { return sourceWidth != targetWidth; }
    bool ResamplesColumns() const { return sourceHeight != targetHeight; }
    size_t SourceRowBytes() const { return size_t(sourceWidth) * size_t(k); }
    size_t TargetRowBytes() const { return size_t(targetWidth) * size_t(k); }
    // The source rows that target row d reads, first and last.
    int FirstSourceRow(int d) const { return ResamplesColumns() ? columns.FirstSource(d) : d; }
    int LastSourceRow(int d) const { return ResamplesColumns() ? columns.LastSource(d) : d; }
    // The most source rows and taps any one target row reads.
    int WindowRows() const;
    int MostTaps() const;
};

// Raises Error for an empty line. The caller holds an ExtendedPrecisionScope.
TwoPassPlan MakeTwoPassPlan(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, int k);

}  // namespace orvane
