#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "collection/random_pick.h"
#include "base/text_lines.h"

namespace orvane {

// A shuffled cycle through a collection of pictures, by path: each picture
// is shown once, in an order drawn from the program's generator, before any
// is shown again, and a new cycle never starts with the picture that ended
// the last one.
class PictureCycle {
public:
    using Pickable = std::function<bool(const std::string&)>;

    // Follows the collection as it is now: pictures gone leave the cycle,
    // new ones join those still to come.
    void Follow(const std::vector<std::string>& collection);
    // Forgets the cycle: the next picture starts a new one (a new folder).
    void Restart();

    // The next picture to show that `pickable` takes, counted as shown.
    // Pictures it refuses wait for a later turn; when none it takes is left
    // in this cycle but some are in the collection, a new cycle starts;
    // when it takes none at all, the next picture of the cycle comes, or
    // nothing when `onlyPickable`. Nothing for an empty collection.
    std::optional<std::string> Next(RandomPick& pick, const Pickable& pickable = {}, bool onlyPickable = false);

    // Whether a picture `pickable` takes is still to come in this cycle.
    bool HoldsToCome(const Pickable& pickable) const;

    size_t Size() const { return order_.size(); }
    size_t ShownCount() const { return next_; }

    // The cycle as text, to keep across starts, and back as it goes on with
    // the collection of now (as Follow leaves it): read a line at a time,
    // keeping only the pictures of the collection, so that a text costs no
    // more memory than the collection, whatever it holds. Text that is not a
    // cycle gives an empty one (a new cycle, silently).
    std::string Encode() const;
    static PictureCycle Read(const LineSource& lines, const std::vector<std::string>& collection);
    // The largest text of a cycle that the collection can explain.
    static uint64_t MostTextBytes(const std::vector<std::string>& collection);

private:
    void StartNewCycle();
    std::vector<size_t> ToCome(const Pickable& pickable) const;
    size_t DrawUnlike(RandomPick& pick, const std::string& avoided);
    std::string TakeAt(size_t place);

    std::vector<std::string> order_;  // shown first, then those to come
    size_t next_ = 0;                 // the first of those to come
    std::string endedLast_;           // the picture that ended the last cycle
};

}  // namespace orvane
