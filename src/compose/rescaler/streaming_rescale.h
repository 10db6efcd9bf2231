#pragma once

#include <cstdint>
#include <functional>

#include "compose/rescaler/two_pass_plan.h"
#include "image/bitmap.h"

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

// The threads, of at most `threads`, that the rows of a streamed rescale
// of this plan keep busy: each round of a chunk wakes every helper, and one
// that gets only a small share of it costs more in waking and sharing out
// than it saves, while the calling thread decodes the next chunk anyway.
int StreamedRescaleThreads(const TwoPassPlan& plan, int threads);

// Where the target rows of a streamed rescale go when they are not held
// whole. Row may be called from any thread, for the rows of the batch
// being made; Finished(first, end) is called on the calling thread once
// rows [first, end) are complete, batch after batch, top first, before any
// row of the next batch is asked for.
class TargetRows {
public:
    virtual uint8_t* Row(int y) = 0;
    virtual void Finished(int first, int end) = 0;

protected:
    ~TargetRows() = default;
};

// The most rows one batch of this plan finishes: the rows a TargetRows
// must hold at once.
int MostRowsFinishedAtOnce(const TwoPassPlan& plan);

void RescaleStreamedRows(const TwoPassPlan& plan, TargetRows& target, int threads, const SourceRowFiller& fill);

}  // namespace orvane
