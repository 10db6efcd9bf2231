#pragma once

#include <vector>

#include "compose/rescaler/streaming_rescale.h"
#include "image/bitmap.h"

namespace orvane {

// The source rows of a fast stretch: their size, format and palette.
struct StretchSource {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Bits24;
    std::vector<PaletteEntry> palette;
};

// The fast stretch of a picture whose rows arrive one after the other, top
// first: `fill` is called on the calling thread, in order, for chunks of
// source rows of the source's format, while, given two threads or more, a
// helper stretches the chunk filled before. Target row y is the stretch of
// source row FastRowStretch::SourceRow(y, ...); the target rows each chunk
// completes are finished together, batch after batch, as TargetRows says.
// An exception from `fill` or `target` stops the stretch and is raised
// again here.
void StretchStreamedRows(const StretchSource& source, int targetWidth, int targetHeight, int displayBits,
                         TargetRows& target, int threads, const SourceRowFiller& fill);

// The most target rows one batch of that stretch finishes.
int MostRowsStretchedAtOnce(int sourceHeight, int targetHeight);

}  // namespace orvane
