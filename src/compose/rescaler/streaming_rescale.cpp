#include "compose/rescaler/streaming_rescale.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "compose/rescaler/extended_precision.h"
#include "compose/rescaler/line_kernels.h"
#include "compose/rescaler/rescaler_threads.h"

namespace orvane {
namespace {

// Source rows decoded per chunk: large enough that handing a chunk over
// costs little, small enough that two chunks stay in the caches. The first
// chunk is short, so that the other threads start rescaling as soon as a
// few rows are decoded rather than after a whole chunk.
constexpr int kChunkRows = 32;
constexpr int kFirstChunkRows = 4;

// One chunk of source rows and the target rows that it completes.
struct Chunk {
    int firstRow = 0;
    int endRow = 0;
    int firstTarget = 0;
    int endTarget = 0;
    int Rows() const { return endRow - firstRow; }
    int Targets() const { return endTarget - firstTarget; }
};

Chunk NextChunk(const TwoPassPlan& plan, const Chunk& previous) {
    Chunk chunk;
    chunk.firstRow = previous.endRow;
    const int rows = chunk.firstRow == 0 ? kFirstChunkRows : kChunkRows;
    chunk.endRow = std::min(plan.sourceHeight, chunk.firstRow + rows);
    chunk.firstTarget = previous.endTarget;
    int d = chunk.firstTarget;
    // Without a column pass the rows go straight into the target.
    if (!plan.ResamplesColumns())
        d = 0;
    else if (chunk.endRow == plan.sourceHeight)
        d = plan.targetHeight;
    else
        while (d < plan.targetHeight && plan.LastSourceRow(d) < chunk.endRow) ++d;
    chunk.endTarget = d;
    return chunk;
}

// The target rows a chunk completes: those its column pass makes, or
// without one its own rows, which go straight into the target.
std::pair<int, int> FinishedRows(const TwoPassPlan& plan, const Chunk& chunk) {
    if (!plan.ResamplesColumns()) return {chunk.firstRow, chunk.endRow};
    return {chunk.firstTarget, chunk.endTarget};
}

// The source rows one chunk buffer holds: no more than the picture has.
int BufferRows(const TwoPassPlan& plan) { return std::min(kChunkRows, plan.sourceHeight); }

// Row-rescaled rows are kept for the chunk being made and the window of
// rows before it that its target rows read; a picture of fewer rows keeps
// them all, each in its own slot.
int RingRows(const TwoPassPlan& plan) {
    return std::min(BufferRows(plan) + plan.WindowRows(), plan.sourceHeight);
}

class BitmapRows : public TargetRows {
public:
    explicit BitmapRows(Bitmap& bitmap) : bitmap_(bitmap) {}
    uint8_t* Row(int y) override { return bitmap_.Row(y); }
    void Finished(int, int) override {}

private:
    Bitmap& bitmap_;
};

class StreamedRescale {
public:
    StreamedRescale(const TwoPassPlan& plan, TargetRows& target, int threads)
        : plan_(plan), target_(target), threads_(threads),
          ringRows_(RingRows(plan)),
          ring_(plan.ResamplesColumns() ? size_t(ringRows_) * plan.TargetRowBytes() : 0) {
        buffers_[0].resize(size_t(BufferRows(plan)) * plan.SourceRowBytes());
        // A picture of one chunk is filled once: the second buffer is never used.
        if (plan.sourceHeight > kFirstChunkRows) buffers_[1].resize(buffers_[0].size());
    }

    void Run(const SourceRowFiller& fill) {
        if (threads_ < 2) return RunAlone(fill);
        RunOnThreads(threads_, [&](int index) {
            if (index == 0)
                Lead(fill);
            else
                Help();
        });
    }

private:
    // Per-thread room for the arithmetic of one row.
    struct Scratch {
        std::vector<Sample> source;
        std::vector<const Sample*> taps;
    };

    Scratch MakeScratch() const {
        return {std::vector<Sample>(plan_.SourceRowBytes()), std::vector<const Sample*>(size_t(plan_.MostTaps()))};
    }

    Chunk ChunkAfter(const Chunk& previous) const { return NextChunk(plan_, previous); }

    uint8_t* BufferRow(int buffer, int i) { return buffers_[size_t(buffer)].data() + size_t(i) * plan_.SourceRowBytes(); }
    Sample* RingRow(int y) { return ring_.data() + size_t(y % ringRows_) * plan_.TargetRowBytes(); }

    void Fill(const SourceRowFiller& fill, const Chunk& chunk, int buffer) {
        std::vector<uint8_t*> rows(size_t(chunk.Rows()));
        for (int i = 0; i < chunk.Rows(); ++i) rows[size_t(i)] = BufferRow(buffer, i);
        fill(rows.data(), chunk.firstRow, chunk.Rows());
    }

    // Row-rescales source row i of the chunk: into the ring, or straight into
    // the target when the heights are equal.
    void RescaleRow(const Chunk& chunk, int buffer, int i, Scratch& scratch) {
        const int y = chunk.firstRow + i;
        const uint8_t* bytes = BufferRow(buffer, i);
        if (!plan_.ResamplesColumns()) {
            WidenBytes(bytes, scratch.source.data(), scratch.source.size());
            return ResampleAlongRow(plan_.rows, scratch.source.data(), target_.Row(y), plan_.k);
        }
        if (!plan_.ResamplesRows()) return WidenBytes(bytes, RingRow(y), plan_.TargetRowBytes());
        WidenBytes(bytes, scratch.source.data(), scratch.source.size());
        ResampleAlongRow(plan_.rows, scratch.source.data(), RingRow(y), plan_.k);
    }

    void RescaleTarget(int d, Scratch& scratch) {
        const int first = plan_.columns.firstTap[size_t(d)];
        for (int i = 0; i < plan_.columns.TapCount(d); ++i)
            scratch.taps[size_t(i)] = RingRow(plan_.columns.source[size_t(first + i)]);
        ResampleAcrossRows(plan_.columns, d, scratch.taps.data(), target_.Row(d), plan_.TargetRowBytes());
    }

    void Finish(const Chunk& chunk) {
        const auto [first, end] = FinishedRows(plan_, chunk);
        if (first < end) target_.Finished(first, end);
    }

    void RunAlone(const SourceRowFiller& fill) {
        ExtendedPrecisionScope precision;
        Scratch scratch = MakeScratch();
        for (Chunk chunk = ChunkAfter({}); chunk.Rows() > 0; chunk = ChunkAfter(chunk)) {
            Fill(fill, chunk, 0);
            for (int i = 0; i < chunk.Rows(); ++i) RescaleRow(chunk, 0, i, scratch);
            for (int d = chunk.firstTarget; d < chunk.endTarget; ++d) RescaleTarget(d, scratch);
            Finish(chunk);
        }
    }

    // The work on one chunk is shared out item by item: first its rows, then
    // the target rows it completes, which read the rows just made. An item
    // is claimed with the number of its chunk, so that a thread still
    // looking at the last chunk cannot claim one of the next.
    struct Round {
        uint32_t number = 0;
        Chunk chunk;
        int buffer = 0;
        uint32_t Items() const { return uint32_t(chunk.Rows() + chunk.Targets()); }
    };

    bool Claim(const Round& round, uint32_t& item) {
        uint64_t claim = claim_.load();
        for (;;) {
            if (uint32_t(claim >> 32) != round.number || uint32_t(claim) >= round.Items()) return false;
            if (claim_.compare_exchange_weak(claim, claim + 1)) break;
        }
        item = uint32_t(claim);
        return true;
    }

    // A target row waits only for the rows of its window that this chunk
    // makes, not for the whole chunk; asleep, when they are not made yet.
    void WaitForWindow(const Round& round, int d) {
        const Chunk& chunk = round.chunk;
        const int first = std::max(plan_.FirstSourceRow(d), chunk.firstRow) - chunk.firstRow;
        const int last = plan_.LastSourceRow(d) - chunk.firstRow;
        const auto made = [&] {
            for (int i = first; i <= last; ++i)
                if (rowDone_[size_t(i)].load() != round.number) return false;
            return true;
        };
        if (made()) return;
        std::unique_lock lock(rowMutex_);
        rowWaiters_.fetch_add(1);
        rowMade_.wait(lock, made);
        rowWaiters_.fetch_sub(1);
    }

    // The count of waiters is read after the row is marked, so that one
    // about to wait either sees the row or is woken.
    void MarkRowDone(const Round& round, uint32_t i) {
        rowDone_[i].store(round.number);
        if (rowWaiters_.load() > 0) {
            const std::lock_guard lock(rowMutex_);
            rowMade_.notify_all();
        }
    }

    void DoItems(const Round& round, Scratch& scratch) {
        const Chunk& chunk = round.chunk;
        uint32_t item = 0;
        while (Claim(round, item)) {
            if (int(item) < chunk.Rows()) {
                RescaleRow(chunk, round.buffer, int(item), scratch);
                MarkRowDone(round, item);
            } else {
                const int d = chunk.firstTarget + int(item) - chunk.Rows();
                WaitForWindow(round, d);
                RescaleTarget(d, scratch);
            }
            if (itemsDone_.fetch_add(1) + 1 == round.Items()) {
                const std::lock_guard lock(mutex_);
                roundDone_.notify_one();
            }
        }
    }

    Round Publish(const Chunk& chunk, int buffer) {
        const std::lock_guard lock(mutex_);
        current_.number += 1;
        current_.chunk = chunk;
        current_.buffer = buffer;
        itemsDone_.store(0);
        claim_.store(uint64_t(current_.number) << 32);
        changed_.notify_all();
        return current_;
    }

    void WaitForRound(const Round& round) {
        std::unique_lock lock(mutex_);
        roundDone_.wait(lock, [&] { return itemsDone_.load() == round.Items(); });
    }

    void Stop() {
        const std::lock_guard lock(mutex_);
        stopped_.store(true);
        changed_.notify_all();
    }

    // The calling thread fills the next chunk while the helpers rescale the
    // last one, then joins them.
    void Lead(const SourceRowFiller& fill) {
        struct StopHelpers {
            StreamedRescale& rescale;
            ~StopHelpers() { rescale.Stop(); }
        } stopHelpers{*this};
        Scratch scratch = MakeScratch();
        Chunk chunk = ChunkAfter({});
        int buffer = 0;
        Fill(fill, chunk, buffer);
        while (chunk.Rows() > 0) {
            const Round round = Publish(chunk, buffer);
            const Chunk next = ChunkAfter(chunk);
            if (next.Rows() > 0) Fill(fill, next, 1 - buffer);
            DoItems(round, scratch);
            WaitForRound(round);
            Finish(chunk);
            chunk = next;
            buffer = 1 - buffer;
        }
    }

    void Help() {
        Scratch scratch = MakeScratch();
        Round round;
        for (;;) {
            // A helper that runs only once the lead has stopped finds no round.
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopped_ || current_.number != round.number; });
                if (stopped_) return;
                round = current_;
            }
            DoItems(round, scratch);
        }
    }

    const TwoPassPlan& plan_;
    TargetRows& target_;
    const int threads_;
    const int ringRows_;
    std::vector<Sample> ring_;
    std::vector<uint8_t> buffers_[2];

    std::mutex mutex_;
    std::condition_variable changed_;    // a new round, or the end: for the helpers
    std::condition_variable roundDone_;  // every item of the round made: for the lead
    Round current_;
    std::atomic<bool> stopped_{false};
    std::atomic<uint64_t> claim_{0};
    // The round in which each row of the chunk was last made.
    std::atomic<uint32_t> rowDone_[kChunkRows] = {};
    std::atomic<uint32_t> itemsDone_{0};
    std::mutex rowMutex_;
    std::condition_variable rowMade_;
    std::atomic<int> rowWaiters_{0};
};

}  // namespace

int StreamedRescaleThreads(const TwoPassPlan& plan, int threads) {
    constexpr double kBytesPerThread = 3 << 16;
    const double rows = std::min(kChunkRows, plan.sourceHeight);
    const double targets = plan.ResamplesColumns() ? rows * plan.targetHeight / plan.sourceHeight : 0;
    const double work = rows * double(plan.SourceRowBytes()) + targets * double(plan.TargetRowBytes());
    return std::clamp(int(work / kBytesPerThread) + 1, 1, std::max(threads, 1));
}

int MostRowsFinishedAtOnce(const TwoPassPlan& plan) {
    int most = 0;
    for (Chunk chunk = NextChunk(plan, {}); chunk.Rows() > 0; chunk = NextChunk(plan, chunk)) {
        const auto [first, end] = FinishedRows(plan, chunk);
        most = std::max(most, end - first);
    }
    return most;
}

void RescaleStreamedRows(const TwoPassPlan& plan, TargetRows& target, int threads, const SourceRowFiller& fill) {
    StreamedRescale(plan, target, threads).Run(fill);
}

void RescaleStreamedRows(const TwoPassPlan& plan, Bitmap& target, int threads, const SourceRowFiller& fill) {
    BitmapRows rows(target);
    RescaleStreamedRows(plan, rows, threads, fill);
}

}  // namespace orvane
