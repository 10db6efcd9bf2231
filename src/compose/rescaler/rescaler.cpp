#include "compose/rescaler/rescaler.h"

#include <cstring>
#include <utility>
#include <vector>

#include "compose/rescaler/band_rescale.h"
#include "compose/rescaler/extended_precision.h"
#include "compose/rescaler/line_kernels.h"
#include "compose/rescaler/line_plan.h"
#include "compose/rescaler/rescaler_threads.h"
#include "compose/rescaler/two_pass_plan.h"
#include "base/error.h"

namespace orvane {
namespace {

bool IsDirectColor(PixelFormat format) {
    return format == PixelFormat::Bits24 || format == PixelFormat::Bits32;
}

int BytesPerPixel(const Bitmap& bitmap) {
    return bitmap.Format() == PixelFormat::Bits32 ? 4 : 3;
}

// A pass reads and writes whole bytes per channel in one layout.
void CheckPassFormats(const Bitmap& source, const Bitmap& target) {
    if (!IsDirectColor(source.Format())) throw Error("Only 24- and 32-bit bitmaps can be rescaled");
    if (target.Format() != source.Format())
        throw Error("A rescaled bitmap must keep the pixel format of its source");
}

// A target of the source's format is written in place; the bytes past the
// pixels of each row are zero, as in a new bitmap.
void ClearRowPadding(Bitmap& bitmap) {
    const size_t used = size_t(bitmap.Width()) * size_t(BytesPerPixel(bitmap));
    for (int y = 0; y < bitmap.Height(); ++y) std::memset(bitmap.Row(y) + used, 0, bitmap.Stride() - used);
}

bool SameSize(const Bitmap& a, const Bitmap& b) { return a.Width() == b.Width() && a.Height() == b.Height(); }

void Rescale(const Bitmap& source, Bitmap& target, int threads) {
    ExtendedPrecisionScope precision;
    const TwoPassPlan plan =
        MakeTwoPassPlan(source.Width(), source.Height(), target.Width(), target.Height(), BytesPerPixel(source));
    RescaleInBands(plan, source, target, threads);
}

}  // namespace

void ResampleLine(const uint8_t* source, int n, uint8_t* target, int m, int k) {
    CheckLineLengths(n, m);
    if (k < 1) throw Error("A pixel needs at least one byte");
    std::vector<Sample> samples(size_t(n) * size_t(k));
    WidenBytes(source, samples.data(), samples.size());
    ExtendedPrecisionScope precision;
    ResampleAlongRow(MakeLinePlan(n, m), samples.data(), target, k);
}

bool ResampleRows(const Bitmap& source, Bitmap& target) {
    CheckPassFormats(source, target);
    if (target.Height() != source.Height()) throw Error("Rows are rescaled into a bitmap of the same height");
    if (source.Height() == 0) return true;
    CheckLineLengths(source.Width(), target.Width());
    Rescale(source, target, DefaultRescalerThreads());
    return true;
}

bool ResampleColumns(const Bitmap& source, Bitmap& target) {
    CheckPassFormats(source, target);
    if (target.Width() != source.Width()) throw Error("Columns are rescaled into a bitmap of the same width");
    if (source.Width() == 0) return true;
    CheckLineLengths(source.Height(), target.Height());
    Rescale(source, target, DefaultRescalerThreads());
    return true;
}

bool ResampleBothAxes(const Bitmap& source, Bitmap& target) {
    CheckPassFormats(source, target);
    Rescale(source, target, DefaultRescalerThreads());
    return true;
}

bool ResampleBitmap(Bitmap& source, Bitmap& target) { return ResampleBitmap(source, target, DefaultRescalerThreads()); }

bool ResampleBitmap(Bitmap& source, Bitmap& target, int threads) {
    if (!IsDirectColor(source.Format()) && !SameSize(source, target)) source.ConvertTo(PixelFormat::Bits32);
    return ResampleFrom(source, target, threads);
}

bool ResampleFrom(const Bitmap& source, Bitmap& target) { return ResampleFrom(source, target, DefaultRescalerThreads()); }

bool ResampleFrom(const Bitmap& source, Bitmap& target, int threads) {
    if (SameSize(source, target)) {
        target = source;
        return true;
    }
    if (!IsDirectColor(source.Format())) return ResampleFrom(source.ConvertedTo(PixelFormat::Bits32), target, threads);
    ExtendedPrecisionScope precision;
    // Planned first, so that a refused size leaves the target as it was.
    const TwoPassPlan plan =
        MakeTwoPassPlan(source.Width(), source.Height(), target.Width(), target.Height(), BytesPerPixel(source));
    if (target.Format() == source.Format())
        ClearRowPadding(target);
    else
        target = Bitmap(target.Width(), target.Height(), source.Format());
    RescaleInBands(plan, source, target, threads < 1 ? 1 : threads);
    return true;
}

}  // namespace orvane
