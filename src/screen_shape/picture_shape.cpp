#include "screen_shape/picture_shape.h"

#include <algorithm>
#include <unordered_set>

namespace orvane {

Shape ShapeOf(Dimensions size) {
    const uint64_t longer = std::max(size.width, size.height);
    const uint64_t shorter = std::min(size.width, size.height);
    if ((longer - shorter) * 20 <= longer) return Shape::Square;
    return size.width > size.height ? Shape::Landscape : Shape::Portrait;
}

bool Suits(const std::optional<Dimensions>& picture, Shape screen) {
    if (!picture || screen == Shape::Square) return true;
    const Shape shape = ShapeOf(*picture);
    return shape == Shape::Square || shape == screen;
}

std::vector<Shape> WantedShapes(const std::vector<Dimensions>& monitors, bool samePicture) {
    std::vector<Shape> shapes;
    for (const Dimensions& monitor : monitors) {
        shapes.push_back(ShapeOf(monitor));
        if (samePicture) break;
    }
    return shapes;
}

std::vector<std::string> ChooseForShapes(const std::vector<Shape>& wanted, const SizeOfPicture& sizeOf,
                                         const CycleToCome& cycle) {
    std::vector<std::string> chosen;
    std::unordered_set<std::string> taken;
    const PicturePredicate untaken = [&](const std::string& path) { return !taken.count(path); };
    for (const Shape shape : wanted) {
        const PicturePredicate suiting = [&](const std::string& path) {
            return untaken(path) && Suits(sizeOf(path), shape);
        };
        std::optional<std::string> next = cycle.holds(suiting) ? cycle.next(suiting) : std::nullopt;
        if (!next) next = cycle.next(untaken);
        if (!next) break;
        taken.insert(*next);
        chosen.push_back(*next);
    }
    return chosen;
}

}  // namespace orvane
