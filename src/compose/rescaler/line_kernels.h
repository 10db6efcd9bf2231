#pragma once

#include <cstddef>
#include <cstdint>

#include "compose/rescaler/line_plan.h"

namespace orvane {

// The pixel arithmetic of the walk, replayed from a plan. The caller holds
// an ExtendedPrecisionScope.

// A byte widened to 16 bits: the x87 unit loads 16-bit integers straight
// from memory, bytes only through a register and a store.
using Sample = int16_t;

void WidenBytes(const uint8_t* bytes, Sample* samples, size_t count);

// Rescales one row of plan.n pixels of k samples into plan.m pixels,
// truncated to bytes; the second form keeps them as samples.
void ResampleAlongRow(const LinePlan& plan, const Sample* source, uint8_t* target, int k);
void ResampleAlongRow(const LinePlan& plan, const Sample* source, Sample* target, int k);

// Target row d of a column rescale, for `count` samples of a row at once:
// `rows[i]` is the source row read by tap firstTap[d] + i.
void ResampleAcrossRows(const LinePlan& plan, int d, const Sample* const* rows, uint8_t* target, size_t count);

}  // namespace orvane
