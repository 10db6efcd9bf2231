#include "compose/rescaler/streamed_stretch.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "base/worker_threads.h"
#include "compose/rescaler/fast_stretch.h"

namespace orvane {
namespace {

// Source rows per chunk, as the streamed rescale decodes them.
constexpr int kChunkRows = 32;

struct Chunk {
    int firstRow = 0;
    int endRow = 0;
    int firstTarget = 0;
    int endTarget = 0;
};

Chunk ChunkAfter(const Chunk& previous, int sourceHeight, int targetHeight) {
    Chunk chunk{previous.endRow, std::min(sourceHeight, previous.endRow + kChunkRows), previous.endTarget,
                previous.endTarget};
    while (chunk.endTarget < targetHeight &&
           FastRowStretch::SourceRow(chunk.endTarget, sourceHeight, targetHeight) < chunk.endRow)
        ++chunk.endTarget;
    return chunk;
}

Bitmap ChunkRows(const StretchSource& source) {
    Bitmap rows(source.width, std::min(kChunkRows, source.height), source.format);
    if (source.format == PixelFormat::Bits8) rows.SetPalette(source.palette);
    return rows;
}

class StreamedStretch {
public:
    StreamedStretch(const StretchSource& source, int targetWidth, int targetHeight, int displayBits,
                    TargetRows& target)
        : source_(source), targetHeight_(targetHeight), stretch_(source.width, targetWidth, displayBits),
          target_(target), chunks_{ChunkRows(source), ChunkRows(source)} {}

    void Run(int threads, const SourceRowFiller& fill) {
        std::optional<std::thread> helper;
        if (threads >= 2) {
            try {
                helper = StartWorkerThread([this] { Help(); });
            } catch (...) {
            }
        }
        try {
            Lead(fill, helper.has_value());
        } catch (...) {
            StopHelper(helper);
            throw;
        }
        StopHelper(helper);
    }

private:
    Chunk Next(const Chunk& chunk) const { return ChunkAfter(chunk, source_.height, targetHeight_); }

    void Fill(const SourceRowFiller& fill, const Chunk& chunk, Bitmap& rows) {
        std::vector<uint8_t*> pointers(size_t(chunk.endRow - chunk.firstRow));
        for (size_t i = 0; i < pointers.size(); ++i) pointers[i] = rows.Row(int(i));
        fill(pointers.data(), chunk.firstRow, int(pointers.size()));
    }

    void Stretch(const Chunk& chunk, const Bitmap& rows) {
        for (int y = chunk.firstTarget; y < chunk.endTarget; ++y) {
            const int sourceRow = FastRowStretch::SourceRow(y, source_.height, targetHeight_);
            stretch_.Stretch(rows, sourceRow - chunk.firstRow, target_.Row(y));
        }
    }

    void Finish(const Chunk& chunk) {
        if (chunk.firstTarget < chunk.endTarget) target_.Finished(chunk.firstTarget, chunk.endTarget);
    }

    // Fills chunk after chunk; with a helper, it stretches the last one
    // meanwhile, and the lead finishes its rows before handing it the next.
    void Lead(const SourceRowFiller& fill, bool helped) {
        int buffer = 0;
        for (Chunk chunk = Next({}); chunk.firstRow < chunk.endRow; chunk = Next(chunk), buffer = 1 - buffer) {
            Fill(fill, chunk, chunks_[buffer]);
            if (!helped) {
                Stretch(chunk, chunks_[buffer]);
                Finish(chunk);
                continue;
            }
            const std::optional<Chunk> done = WaitForHelper();
            if (done) Finish(*done);
            Hand(chunk, buffer);
        }
        if (helped) {
            const std::optional<Chunk> done = WaitForHelper();
            if (done) Finish(*done);
        }
    }

    // The chunk the helper last stretched, once it has; its failure is
    // raised here.
    std::optional<Chunk> WaitForHelper() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !handed_; });
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
        return std::exchange(stretched_, std::nullopt);
    }

    void Hand(const Chunk& chunk, int buffer) {
        const std::lock_guard lock(mutex_);
        work_ = chunk;
        workBuffer_ = buffer;
        handed_ = true;
        changed_.notify_all();
    }

    void Help() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return handed_ || stopped_; });
            if (stopped_) return;
            const Chunk chunk = work_;
            lock.unlock();
            std::exception_ptr failure;
            try {
                Stretch(chunk, chunks_[workBuffer_]);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure) failure_ = failure;
            else stretched_ = chunk;
            handed_ = false;
            changed_.notify_all();
        }
    }

    void StopHelper(std::optional<std::thread>& helper) {
        if (!helper) return;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !handed_; });
            stopped_ = true;
            changed_.notify_all();
        }
        helper->join();
    }

    const StretchSource& source_;
    const int targetHeight_;
    const FastRowStretch stretch_;
    TargetRows& target_;
    Bitmap chunks_[2];

    std::mutex mutex_;
    std::condition_variable changed_;
    Chunk work_;
    int workBuffer_ = 0;
    bool handed_ = false;
    bool stopped_ = false;
    std::optional<Chunk> stretched_;
    std::exception_ptr failure_;
};

}  // namespace

void StretchStreamedRows(const StretchSource& source, int targetWidth, int targetHeight, int displayBits,
                         TargetRows& target, int threads, const SourceRowFiller& fill) {
    StreamedStretch(source, targetWidth, targetHeight, displayBits, target).Run(threads, fill);
}

int MostRowsStretchedAtOnce(int sourceHeight, int targetHeight) {
    int most = 0;
    for (Chunk chunk = ChunkAfter({}, sourceHeight, targetHeight); chunk.firstRow < chunk.endRow;
         chunk = ChunkAfter(chunk, sourceHeight, targetHeight))
        most = std::max(most, chunk.endTarget - chunk.firstTarget);
    return most;
}

}  // namespace orvane
