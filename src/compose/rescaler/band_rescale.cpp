#include "compose/rescaler/band_rescale.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "compose/rescaler/line_kernels.h"
#include "compose/rescaler/rescaler_threads.h"

namespace orvane {
namespace {

void RescaleRowsOnly(const TwoPassPlan& plan, const Bitmap& source, Bitmap& target, int firstRow, int endRow) {
    std::vector<Sample> samples(plan.ResamplesRows() ? plan.SourceRowBytes() : 0);
    for (int y = firstRow; y < endRow; ++y) {
        if (plan.ResamplesRows()) {
            WidenBytes(source.Row(y), samples.data(), samples.size());
            ResampleAlongRow(plan.rows, samples.data(), target.Row(y), plan.k);
        } else {
            std::memcpy(target.Row(y), source.Row(y), plan.TargetRowBytes());
        }
    }
}

// Fewer threads for small pictures, where starting one costs more than it saves.
int UsefulThreads(const TwoPassPlan& plan, int threads) {
    constexpr double kBytesPerThread = 1 << 18;
    const double work = double(plan.sourceWidth) * plan.sourceHeight * plan.k +
                        double(plan.targetWidth) * plan.targetHeight * plan.k;
    const int byWork = int(work / kBytesPerThread) + 1;
    return std::max(1, std::min({threads, byWork, plan.targetHeight}));
}

}  // namespace

void RescaleBand(const TwoPassPlan& plan, const Bitmap& source, Bitmap& target, int firstRow, int endRow) {
    if (firstRow >= endRow) return;
    if (!plan.ResamplesColumns()) return RescaleRowsOnly(plan, source, target, firstRow, endRow);

    const size_t rowSamples = plan.TargetRowBytes();
    const int window = plan.WindowRows();
    std::vector<Sample> ring(size_t(window) * rowSamples);
    std::vector<Sample> sourceSamples(plan.ResamplesRows() ? plan.SourceRowBytes() : 0);
    std::vector<const Sample*> taps(size_t(plan.MostTaps()));
    auto slot = [&](int y) { return ring.data() + size_t(y % window) * rowSamples; };

    int next = plan.FirstSourceRow(firstRow);
    for (int d = firstRow; d < endRow; ++d) {
        next = std::max(next, plan.FirstSourceRow(d));
        for (; next <= plan.LastSourceRow(d); ++next) {
            if (plan.ResamplesRows()) {
                WidenBytes(source.Row(next), sourceSamples.data(), sourceSamples.size());
                ResampleAlongRow(plan.rows, sourceSamples.data(), slot(next), plan.k);
            } else {
                WidenBytes(source.Row(next), slot(next), rowSamples);
            }
        }
        const int first = plan.columns.firstTap[size_t(d)];
        for (int i = 0; i < plan.columns.TapCount(d); ++i)
            taps[size_t(i)] = slot(plan.columns.source[size_t(first + i)]);
        ResampleAcrossRows(plan.columns, d, taps.data(), target.Row(d), rowSamples);
    }
}

void RescaleInBands(const TwoPassPlan& plan, const Bitmap& source, Bitmap& target, int threads) {
    const int count = UsefulThreads(plan, threads);
    RunOnThreads(count, [&](int index) {
        const int firstRow = int(int64_t(plan.targetHeight) * index / count);
        const int endRow = int(int64_t(plan.targetHeight) * (index + 1) / count);
        RescaleBand(plan, source, target, firstRow, endRow);
    });
}

}  // namespace orvane
