// The main window's pictures that fit the screen's shape: the sizes of the
// collection's pictures, read aside after each scan and kept beside the
// wallpaper file, and the random changes that give each monitor a picture
// of its own shape while the cycle still has one.

#include <unordered_set>

#include "app/form_main.h"
#include "app/stored/stored_names.h"
#include "screen_shape/picture_dimensions.h"
#include "screen_shape/picture_sizes.h"

namespace orvane {

std::string TFormMain::PictureSizesFile() const {
    const std::string folder = platform.folders.LocalAppDataFolder();
    return folder.empty() ? std::string() : folder + "\\Orvane\\PictureSizes.txt";
}

// Only while the option is on, one reading at a time, on copies: the
// file's sizes are loaded once, then followed as each scan finds the
// pictures; a scan during a reading is followed once the reading is done.
void TFormMain::ReadPictureSizesAside() {
    const std::string file = PictureSizesFile();
    if (file.empty() || !CheckBoxFitScreenShape.Checked()) return;
    if (pictureSizesAside_) {
        pictureSizesAgain_ = true;
        return;
    }
    pictureSizesAside_ = true;
    ProgramLog& log = platform.log;
    platform.threads.RunAside([this, &log, file, entries = state.scanEntries, sizes = pictureSizes_](
                                  const WorkThreads::PostToWindowFn& post) mutable {
        if (!sizes) sizes = std::make_shared<PictureSizes>(PictureSizes::Load(file, log));
        auto followed = std::make_shared<PictureSizes>(*sizes);
        if (followed->Follow(entries, &ReadPictureDimensions)) try {
                followed->Save(file);
            } catch (const Error& error) {
                log.Write(std::string("The picture sizes could not be written: ") + error.what());
            }
        post([this, followed] { TakePictureSizes(followed); });
    });
}

void TFormMain::TakePictureSizes(const std::shared_ptr<PictureSizes>& sizes) {
    pictureSizesAside_ = false;
    pictureSizes_ = sizes;
    pictureDimensions_ = sizes->ByPath();
    if (std::exchange(pictureSizesAgain_, false)) ReadPictureSizesAside();
}

std::vector<Shape> TFormMain::ShapesOfScreens(size_t count) const {
    std::vector<Monitor> monitors = platform.monitors.Monitors();
    if (monitors.empty())
        monitors.push_back({.width = platform.display.ScreenWidth(), .height = platform.display.ScreenHeight()});
    std::vector<Dimensions> sizes;
    // With one picture for all, the primary's shape decides.
    if (count == 1 && monitors.size() > 1)
        for (const Monitor& monitor : monitors)
            if (monitor.primary) sizes.push_back({uint32_t(monitor.width), uint32_t(monitor.height)});
    for (const Monitor& monitor : monitors) sizes.push_back({uint32_t(monitor.width), uint32_t(monitor.height)});
    std::vector<Shape> shapes = WantedShapes(sizes, false);
    shapes.resize(std::min(shapes.size(), count));
    return shapes;
}

// As TakeFromCycle, each picture suiting its monitor's shape while the
// cycle holds one that does.
std::vector<std::string> TFormMain::TakeForScreens(size_t count, const std::vector<std::string>& passedOver) {
    if (!CheckBoxFitScreenShape.Checked() || count == 0) return TakeFromCycle(count, {}, passedOver);
    PictureCycle& cycle = cycleAndHistory.Cycle();
    const std::vector<std::string> showable = ShowablePictures();
    if (cycle.Size() != showable.size()) cycle.Follow(showable);
    const std::unordered_set<std::string> refused = OnlineOnlyPictures();
    const std::unordered_set<std::string> avoided(passedOver.begin(), passedOver.end());
    const auto pickable = [&](const PicturePredicate& wanted) {
        return [&, wanted](const std::string& path) { return !refused.count(path) && wanted(path); };
    };
    CycleToCome toCome{
        .holds = [&](const PicturePredicate& wanted) { return cycle.HoldsToCome(pickable(wanted)); },
        .next = [&](const PicturePredicate& wanted) -> std::optional<std::string> {
            std::optional<std::string> next;
            if (!avoided.empty())
                next = cycle.Next(
                    state.randomPick,
                    [&](const std::string& path) { return pickable(wanted)(path) && !avoided.count(path); }, true);
            if (!next) next = cycle.Next(state.randomPick, pickable(wanted));
            return next;
        }};
    const auto sizeOf = [this](const std::string& path) -> std::optional<Dimensions> {
        const auto found = pictureDimensions_.find(path);
        return found == pictureDimensions_.end() ? std::nullopt : std::optional<Dimensions>(found->second);
    };
    std::vector<std::string> taken = ChooseForShapes(ShapesOfScreens(count), sizeOf, toCome);
    cycleAndHistory.SaveCycle();
    return taken;
}

void TFormMain::CheckBoxFitScreenShapeClick() {
    StoreOption(stored::kFitScreenShape);
    ReadPictureSizesAside();
}

}  // namespace orvane
