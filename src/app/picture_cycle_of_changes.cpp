// The main window and the order of its random changes: a shuffled cycle
// through the collection, each picture once before any again, kept by
// CycleAndHistory.

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_set>

#include "app/form_main.h"

namespace orvane {
namespace {

// How far a random change looks for a picture it can read: a folder of
// damaged files ends the change rather than holding the program.
constexpr size_t kMostPicturesTried = 10;
constexpr uint64_t kLongestSearchMilliseconds = 2000;

}  // namespace

// Reading a cloud placeholder downloads it: the random changes pass over
// them.
std::unordered_set<std::string> TFormMain::OnlineOnlyPictures() const {
    std::unordered_set<std::string> pictures;
    for (size_t i = 0; i < state.imageOnlineOnly.size() && i < state.imagePaths.size(); ++i)
        if (state.imageOnlineOnly[i]) pictures.insert(state.imagePaths[i]);
    return pictures;
}

std::vector<std::string> TFormMain::TakeFromCycle(size_t count, const std::vector<std::string>& excluded,
                                                  const std::vector<std::string>& passedOver) {
    // The collection is followed at every load; this catches a cycle that
    // somehow lost step with it.
    PictureCycle& cycle = cycleAndHistory.Cycle();
    const std::vector<std::string> showable = ShowablePictures();
    if (cycle.Size() != showable.size()) cycle.Follow(showable);
    std::unordered_set<std::string> refused = OnlineOnlyPictures();
    refused.insert(excluded.begin(), excluded.end());
    const std::unordered_set<std::string> avoided(passedOver.begin(), passedOver.end());
    const auto pickable = [&](const std::string& path) { return !refused.count(path); };
    std::vector<std::string> taken;
    while (taken.size() < count) {
        std::optional<std::string> next;
        if (!avoided.empty())
            next = cycle.Next(
                state.randomPick, [&](const std::string& path) { return pickable(path) && !avoided.count(path); },
                true);
        if (!next) next = cycle.Next(state.randomPick, pickable);
        if (!next) break;
        taken.push_back(*next);
        refused.insert(*next);
    }
    cycleAndHistory.SaveCycle();
    return taken;
}

// Where a random change stands: when it started, the pictures shown
// before it, those it tries now and all it has tried.
struct TFormMain::RandomSearch {
    uint64_t start = 0;
    std::vector<std::string> shownNow;
    std::vector<std::string> pictures;
    std::vector<std::string> tried;
};

// The pictures shown now are passed over while the cycle has others, so
// that every change changes. One that cannot be read is counted as shown:
// it comes again in its turn of a later cycle, its place in this change
// taken by the cycle's next picture once the change that failed has
// ended.
void TFormMain::ShowRandomPictures(size_t count, const ShowPictures& show) {
    auto search = std::make_shared<RandomSearch>();
    search->start = platform.clock.Milliseconds();
    search->shownNow = CurrentWallpaperPictures();
    search->pictures = TakeForScreens(count, search->shownNow);
    search->tried = search->pictures;
    TryRandomPictures(search, show);
}

void TFormMain::TryRandomPictures(const std::shared_ptr<RandomSearch>& search, const ShowPictures& show) {
    if (search->pictures.empty()) return;
    show(search->pictures, [this, search, show](bool shown) {
        if (shown) return;
        std::vector<std::string>& pictures = search->pictures;
        std::vector<std::string>& tried = search->tried;
        const auto failed = std::find(pictures.begin(), pictures.end(), unreadablePicture_);
        if (failed == pictures.end()) return;
        if (tried.size() >= kMostPicturesTried ||
            platform.clock.Milliseconds() - search->start >= kLongestSearchMilliseconds)
            return;
        const std::vector<std::string> next = TakeFromCycle(1, tried, search->shownNow);
        // Nothing left but pictures tried already: the cycle has come round.
        if (next.empty() || std::find(tried.begin(), tried.end(), next.front()) != tried.end()) return;
        *failed = next.front();
        tried.push_back(next.front());
        TryRandomPictures(search, show);
    });
}

}  // namespace orvane
