#pragma once

#include "compose/rescaler/two_pass_plan.h"
#include "image/bitmap.h"

namespace orvane {

// Makes target rows [firstRow, endRow) of a two-pass rescale of a whole
// bitmap. Each target row is made from the few source rows it reads, each
// row-rescaled once into a small ring, so that no intermediate bitmap is
// held; a band depends on nothing but the source, so bands can run on
// separate threads. The caller holds an ExtendedPrecisionScope.
void RescaleBand(const TwoPassPlan& plan, const Bitmap& source, Bitmap& target, int firstRow, int endRow);

// The whole rescale, the target rows split into bands over `threads`
// threads. The bytes do not depend on the number of threads.
void RescaleInBands(const TwoPassPlan& plan, const Bitmap& source, Bitmap& target, int threads);

}  // namespace orvane
