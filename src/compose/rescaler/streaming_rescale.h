#pragma once

#include <functional>

#include "compose/rescaler/two_pass_plan.h"
#include "platform/codecs/bitmap.h"

namespace orvane {

// Writes source rows [first, first + count), each plan.sourceWidth pixels
// of plan.k bytes, into rows[0] .. rows[count - 1].
using SourceRowFiller = std::function<void(uint8_t* const* rows, int first, int count)>;

// A two-pass rescale of a picture whose rows arrive one after the other,
// top first, as a decoder gives them: `fill` is called on the calling
// thread, in order, while the other threads rescale the rows filled before.
// Only a few chunks of source rows and a small ring of row-rescaled rows
// are held. `target` has the plan's target size and k bytes per pixel;
// its bytes equal those of a rescale of the whole picture, whatever the
// number of threads. An exception from `fill` stops the rescale and is
// raised again here.
void RescaleStreamedRows(const TwoPassPlan& plan, Bitmap& target, int threads, const SourceRowFiller& fill);

}  // namespace orvane
