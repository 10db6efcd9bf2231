#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

enum class Shape { Portrait, Landscape, Square };

// A picture's or a screen's size, as it is seen (a picture turned upright).
struct Dimensions {
    uint32_t width = 0;
    uint32_t height = 0;
    bool operator==(const Dimensions&) const = default;
};

// Square when its sides differ by 5 % of the longer one or less.
Shape ShapeOf(Dimensions size);

// Whether a picture suits a screen: one of the screen's shape, or a square
// one, suits; so does one whose size is not known yet; a square screen
// takes any.
bool Suits(const std::optional<Dimensions>& picture, Shape screen);

// The shape each picture of a change must suit, one per monitor, or the
// primary's alone (the first) when every monitor shows the same picture.
std::vector<Shape> WantedShapes(const std::vector<Dimensions>& monitors, bool samePicture);

// The cycle as the choice sees it: whether a picture `pickable` takes is
// still to come in it, and the next such picture (counted as shown).
using PicturePredicate = std::function<bool(const std::string&)>;
struct CycleToCome {
    std::function<bool(const PicturePredicate&)> holds;
    std::function<std::optional<std::string>(const PicturePredicate&)> next;
};
using SizeOfPicture = std::function<std::optional<Dimensions>(const std::string&)>;

// A picture for each shape in turn: one that suits it while the cycle still
// holds one, any other otherwise; a picture is taken once. Fewer when the
// cycle runs out.
std::vector<std::string> ChooseForShapes(const std::vector<Shape>& wanted, const SizeOfPicture& sizeOf,
                                         const CycleToCome& cycle);

}  // namespace orvane
