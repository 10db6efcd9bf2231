#include "image/jpeg/jpeg_parallel_scans.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "base/worker_threads.h"

namespace orvane {
namespace {

// Whether two scans touch the same coefficients: the same component, bands
// that overlap. Scans that do not may decode the same blocks at once.
bool Overlap(const JpegScanLayout& a, const JpegScanLayout& b) {
    if (a.se < b.ss || b.se < a.ss) return false;
    return std::any_of(a.components.begin(), a.components.end(), [&](int c) {
        return std::find(b.components.begin(), b.components.end(), c) != b.components.end();
    });
}

// About what decoding a scan costs: its coded bytes, and a little for each
// block it codes.
double CostOf(const ProgressiveJpegLayout& layout, const JpegScanLayout& scan) {
    double blocks = 0;
    for (int c : scan.components) {
        const JpegComponentLayout& component = layout.components[size_t(c)];
        blocks += double(component.widthInBlocks) * component.heightInBlocks;
    }
    return double(scan.data.size()) + blocks / 4;
}

// Each thread takes the scan that can go on with the most work behind it
// (its own and that of the longest chain of scans that wait for it),
// decodes its rows while the scans it waits for are ahead of it, then puts
// it back and looks again. The first scan not finished never waits, so all
// of them end.
class ScanScheduler {
public:
    ScanScheduler(const ProgressiveJpegLayout& layout, const std::vector<ComponentBlocks>& blocks)
        : rows_(layout.mcuRows), scans_(layout.scans.size()), progress_(layout.scans.size()) {
        for (size_t s = 0; s < layout.scans.size(); ++s) {
            scans_[s].decoder = std::make_unique<JpegScanDecoder>(layout, layout.scans[s], blocks);
            for (size_t earlier = 0; earlier < s; ++earlier)
                if (Overlap(layout.scans[s], layout.scans[earlier])) scans_[s].waitsFor.push_back(earlier);
        }
        for (size_t s = scans_.size(); s-- > 0;) {
            scans_[s].rank += CostOf(layout, layout.scans[s]);
            for (size_t earlier : scans_[s].waitsFor)
                scans_[earlier].rank = std::max(scans_[earlier].rank, scans_[s].rank);
        }
    }

    void Work() {
        for (;;) {
            size_t scan = 0;
            {
                std::unique_lock lock(mutex_);
                idle_.fetch_add(1);
                for (;;) {
                    if (failed_.load() || finished_ == scans_.size()) {
                        idle_.fetch_sub(1);
                        return;
                    }
                    if (TakeRunnable(scan)) break;
                    changed_.wait(lock);
                }
                idle_.fetch_sub(1);
                // One more scan that can go on wakes one more thread.
                WakeOneIfRunnable();
            }
            const bool decoded = Advance(scan);
            const std::lock_guard lock(mutex_);
            scans_[scan].taken = false;
            if (!decoded) failed_.store(true);
            if (progress_[scan].load() == rows_) ++finished_;
            if (failed_.load() || finished_ == scans_.size())
                changed_.notify_all();
            else
                WakeOneIfRunnable();
        }
    }

    // Prepares rows on the calling thread until all are ready, or until a
    // scan fails: the rows left would only be cleared for nothing.
    void Prepare(const BlockRowPreparer& prepare) {
        while (readyRows_.load() < rows_ && !failed_.load()) {
            const int ready = prepare();
            if (ready < 0) {
                const std::lock_guard lock(mutex_);
                failed_.store(true);
                changed_.notify_all();
                return;
            }
            readyRows_.store(ready);
            WakeIdle();
        }
    }

    bool Failed() const { return failed_.load(); }

private:
    struct Scan {
        std::unique_ptr<JpegScanDecoder> decoder;
        std::vector<size_t> waitsFor;
        double rank = 0;  // the work that waits for this scan, its own included
        bool taken = false;
    };

    bool CanDecode(size_t scan, int row) const {
        const std::vector<size_t>& earlier = scans_[scan].waitsFor;
        return row < readyRows_.load() &&
               std::all_of(earlier.begin(), earlier.end(), [&](size_t e) { return progress_[e].load() > row; });
    }

    // Called with the lock held.
    bool TakeRunnable(size_t& scan) {
        bool found = false;
        for (size_t s = 0; s < scans_.size(); ++s) {
            const int row = progress_[s].load();
            if (scans_[s].taken || row == rows_ || !CanDecode(s, row)) continue;
            if (!found || scans_[s].rank > scans_[scan].rank) scan = s;
            found = true;
        }
        if (found) scans_[scan].taken = true;
        return found;
    }

    // Decodes the scan's rows for as long as it need not wait.
    bool Advance(size_t scan) {
        for (int row = progress_[scan].load(); row < rows_ && CanDecode(scan, row); ++row) {
            if (!scans_[scan].decoder->DecodeRow(row)) return false;
            progress_[scan].store(row + 1);
            WakeIdle();
        }
        return true;
    }

    // Wakes a thread waiting for work when there is work for it: waking
    // them all at every row would cost each a wake-up for nothing. The
    // counter is read after the progress is published, so one that starts
    // to wait now sees it.
    void WakeIdle() {
        if (idle_.load() > 0) {
            const std::lock_guard lock(mutex_);
            WakeOneIfRunnable();
        }
    }

    // Called with the lock held. A woken thread that takes a scan wakes
    // the next one if another can go on, so every runnable scan finds a
    // thread while there are idle ones.
    void WakeOneIfRunnable() {
        if (idle_.load() == 0) return;
        for (size_t s = 0; s < scans_.size(); ++s) {
            const int row = progress_[s].load();
            if (!scans_[s].taken && row < rows_ && CanDecode(s, row)) {
                changed_.notify_one();
                return;
            }
        }
    }

    const int rows_;
    std::vector<Scan> scans_;
    std::vector<std::atomic<int>> progress_;  // rows decoded, each from 0
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<int> idle_{0};
    std::atomic<int> readyRows_{0};
    size_t finished_ = 0;
    // Written with the lock held; read without it by the preparing thread.
    std::atomic<bool> failed_{false};
};

}  // namespace

bool DecodeScansInParallel(const ProgressiveJpegLayout& layout, const std::vector<ComponentBlocks>& blocks,
                           int threads, const BlockRowPreparer& prepare) {
    ScanScheduler scheduler(layout, blocks);
    // Room for every helper before any starts, so that keeping one that
    // started cannot fail.
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(std::max(threads - 1, 0)));
    for (int i = 1; i < threads; ++i) {
        try {
            helpers.push_back(StartWorkerThread([&scheduler] { scheduler.Work(); }));
        } catch (const std::system_error&) {
            break;  // fewer threads then
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    scheduler.Prepare(prepare);
    scheduler.Work();
    for (std::thread& helper : helpers) helper.join();
    return !scheduler.Failed();
}

}  // namespace orvane
