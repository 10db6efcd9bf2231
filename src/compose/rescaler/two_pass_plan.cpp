#include "compose/rescaler/two_pass_plan.h"

#include <algorithm>

#include "base/error.h"

namespace orvane {

int TwoPassPlan::WindowRows() const {
    if (!ResamplesColumns()) return 1;
    int most = 1;
    for (int d = 0; d < targetHeight; ++d) most = std::max(most, LastSourceRow(d) - FirstSourceRow(d) + 1);
    return most;
}

int TwoPassPlan::MostTaps() const {
    if (!ResamplesColumns()) return 1;
    int most = 1;
    for (int d = 0; d < targetHeight; ++d) most = std::max(most, columns.TapCount(d));
    return most;
}

TwoPassPlan MakeTwoPassPlan(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, int k) {
    CheckLineLengths(sourceWidth, targetWidth);
    CheckLineLengths(sourceHeight, targetHeight);
    if (k < 1) throw Error("A pixel needs at least one byte");
    TwoPassPlan plan;
    plan.k = k;
    plan.sourceWidth = sourceWidth;
    plan.sourceHeight = sourceHeight;
    plan.targetWidth = targetWidth;
    plan.targetHeight = targetHeight;
    if (plan.ResamplesRows()) plan.rows = MakeLinePlan(sourceWidth, targetWidth);
    if (plan.ResamplesColumns()) plan.columns = MakeLinePlan(sourceHeight, targetHeight);
    return plan;
}

}  // namespace orvane
