#include "compose/rescaler/line_kernels.h"

namespace orvane {
namespace {

// Target byte: the low 8 bits of the truncated value.
inline int LowByteOfTruncated(long double value) { return int(static_cast<long long>(value) & 0xFF); }

// One target pixel of k = K samples from the taps [t, end): the first
// product, then every further product added in order. The taps between
// the first and the last read whole pixels (weight 1) when `unitMiddle`.
template <int K>
inline void SumTaps(const LinePlan& plan, const Sample* source, int t, int end, bool unitMiddle, long double* sums) {
    const int32_t* index = plan.source.data();
    const long double* weight = plan.weight.data();
    const Sample* pixel = source + size_t(index[t]) * K;
    long double w = weight[t];
    for (int c = 0; c < K; ++c) sums[c] = static_cast<long double>(pixel[c]) * w;
    if (end - t < 2) return;
    const int last = end - 1;
    if (unitMiddle) {
        for (int i = t + 1; i < last; ++i) {
            pixel = source + size_t(index[i]) * K;
            for (int c = 0; c < K; ++c) sums[c] = static_cast<long double>(pixel[c]) + sums[c];
        }
    } else {
        for (int i = t + 1; i < last; ++i) {
            pixel = source + size_t(index[i]) * K;
            w = weight[i];
            for (int c = 0; c < K; ++c) sums[c] = static_cast<long double>(pixel[c]) * w + sums[c];
        }
    }
    pixel = source + size_t(index[last]) * K;
    w = weight[last];
    for (int c = 0; c < K; ++c) sums[c] = static_cast<long double>(pixel[c]) * w + sums[c];
}

template <int K, class Out>
void ResampleAlongRowOf(const LinePlan& plan, const Sample* source, Out* target) {
    const int32_t* first = plan.firstTap.data();
    const long double scale = plan.scale;
    const bool unitMiddle = plan.middleWeightsAreOne;
    for (int d = 0; d < plan.m; ++d, target += K) {
        long double sums[K];
        SumTaps<K>(plan, source, first[d], first[d + 1], unitMiddle, sums);
        for (int c = 0; c < K; ++c) target[c] = Out(LowByteOfTruncated(sums[c] * scale));
    }
}

template <class Out>
void ResampleAlongRowOfAnyWidth(const LinePlan& plan, const Sample* source, Out* target, int k) {
    const long double scale = plan.scale;
    for (int d = 0; d < plan.m; ++d) {
        for (int c = 0; c < k; ++c) {
            int t = plan.firstTap[size_t(d)];
            const int end = plan.firstTap[size_t(d) + 1];
            auto sample = [&](int tap) {
                return static_cast<long double>(source[size_t(plan.source[size_t(tap)]) * size_t(k) + size_t(c)]);
            };
            long double sum = sample(t) * plan.weight[size_t(t)];
            for (++t; t < end; ++t) sum = sample(t) * plan.weight[size_t(t)] + sum;
            target[size_t(d) * size_t(k) + size_t(c)] = Out(LowByteOfTruncated(sum * scale));
        }
    }
}

template <class Out>
void ResampleAlongRowInto(const LinePlan& plan, const Sample* source, Out* target, int k) {
    if (k == 3) return ResampleAlongRowOf<3>(plan, source, target);
    if (k == 4) return ResampleAlongRowOf<4>(plan, source, target);
    ResampleAlongRowOfAnyWidth(plan, source, target, k);
}

// Four neighbouring samples of a target row, each summed down its column.
inline void ResampleFourAcrossRows(const Sample* const* rows, const long double* weight, int taps, bool unitMiddle,
                                   long double scale, size_t i, uint8_t* target) {
    const Sample* row = rows[0] + i;
    long double w = weight[0];
    long double s0 = static_cast<long double>(row[0]) * w;
    long double s1 = static_cast<long double>(row[1]) * w;
    long double s2 = static_cast<long double>(row[2]) * w;
    long double s3 = static_cast<long double>(row[3]) * w;
    if (taps > 1) {
        const int last = taps - 1;
        for (int t = 1; t < last; ++t) {
            row = rows[t] + i;
            if (unitMiddle) {
                s0 = static_cast<long double>(row[0]) + s0;
                s1 = static_cast<long double>(row[1]) + s1;
                s2 = static_cast<long double>(row[2]) + s2;
                s3 = static_cast<long double>(row[3]) + s3;
            } else {
                w = weight[t];
                s0 = static_cast<long double>(row[0]) * w + s0;
                s1 = static_cast<long double>(row[1]) * w + s1;
                s2 = static_cast<long double>(row[2]) * w + s2;
                s3 = static_cast<long double>(row[3]) * w + s3;
            }
        }
        row = rows[last] + i;
        w = weight[last];
        s0 = static_cast<long double>(row[0]) * w + s0;
        s1 = static_cast<long double>(row[1]) * w + s1;
        s2 = static_cast<long double>(row[2]) * w + s2;
        s3 = static_cast<long double>(row[3]) * w + s3;
    }
    target[i] = uint8_t(LowByteOfTruncated(s0 * scale));
    target[i + 1] = uint8_t(LowByteOfTruncated(s1 * scale));
    target[i + 2] = uint8_t(LowByteOfTruncated(s2 * scale));
    target[i + 3] = uint8_t(LowByteOfTruncated(s3 * scale));
}

}  // namespace

void WidenBytes(const uint8_t* bytes, Sample* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) samples[i] = Sample(bytes[i]);
}

[[gnu::noinline]] void ResampleAlongRow(const LinePlan& plan, const Sample* source, uint8_t* target, int k) {
    ResampleAlongRowInto(plan, source, target, k);
}

[[gnu::noinline]] void ResampleAlongRow(const LinePlan& plan, const Sample* source, Sample* target, int k) {
    ResampleAlongRowInto(plan, source, target, k);
}

[[gnu::noinline]] void ResampleAcrossRows(const LinePlan& plan, int d, const Sample* const* rows, uint8_t* target,
                                          size_t count) {
    const int taps = plan.TapCount(d);
    const long double* weight = plan.weight.data() + plan.firstTap[size_t(d)];
    const long double scale = plan.scale;
    const bool unitMiddle = plan.middleWeightsAreOne;
    size_t i = 0;
    for (; i + 4 <= count; i += 4) ResampleFourAcrossRows(rows, weight, taps, unitMiddle, scale, i, target);
    for (; i < count; ++i) {
        long double sum = static_cast<long double>(rows[0][i]) * weight[0];
        for (int t = 1; t < taps; ++t) sum = static_cast<long double>(rows[t][i]) * weight[t] + sum;
        target[i] = uint8_t(LowByteOfTruncated(sum * scale));
    }
}

}  // namespace orvane
