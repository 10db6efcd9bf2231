#include "collection/picture_cycle.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/error.h"

namespace orvane {
namespace {

constexpr const char* kHeader = "Orvane picture cycle 1";
// The pictures shown, a size_t.
constexpr size_t kMostCountDigits = 20;

}  // namespace

// Linear in the sizes: a collection of 100,000 pictures costs a few
// milliseconds. A new picture is one more to come: the draws among those to
// come are what makes the order random.
void PictureCycle::Follow(const std::vector<std::string>& collection) {
    std::unordered_set<std::string_view> present(collection.begin(), collection.end());
    if (!present.count(endedLast_)) endedLast_.clear();
    std::vector<std::string> kept;
    kept.reserve(collection.size());
    size_t keptShown = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        // Taken out of `present` as it is kept: what is left there is new.
        const auto found = present.find(order_[i]);
        if (found == present.end()) continue;
        present.erase(found);
        kept.push_back(std::move(order_[i]));
        if (i < next_) ++keptShown;
    }
    for (const std::string& path : collection)
        if (present.count(path)) kept.push_back(path);
    order_ = std::move(kept);
    next_ = keptShown;
}

void PictureCycle::Restart() {
    order_.clear();
    next_ = 0;
    endedLast_.clear();
}

// Each picture is drawn among those still to come (a Fisher-Yates shuffle
// made one draw at a time), so the first draw of a cycle is the generator's
// plain pick in the collection.
std::optional<std::string> PictureCycle::Next(RandomPick& pick, const Pickable& pickable, bool onlyPickable) {
    if (order_.empty()) return std::nullopt;
    if (next_ == order_.size()) StartNewCycle();
    if (!pickable) return TakeAt(next_ + DrawUnlike(pick, endedLast_));
    std::vector<size_t> candidates = ToCome(pickable);
    if (candidates.empty()) {
        const bool takesSome =
            pickable && std::any_of(order_.begin(), order_.begin() + std::ptrdiff_t(next_), pickable);
        if (!takesSome && onlyPickable) return std::nullopt;
        if (takesSome) StartNewCycle();
        candidates = ToCome(takesSome ? pickable : Pickable());
    }
    return TakeAt(candidates[size_t(pick.Next(int(candidates.size())))]);
}

// A draw among those to come, without looking at each: at the start of a
// cycle the one that ended the last is left out while there are others.
size_t PictureCycle::DrawUnlike(RandomPick& pick, const std::string& avoided) {
    const size_t toCome = order_.size() - next_;
    if (next_ != 0 || avoided.empty() || toCome < 2) return size_t(pick.Next(int(toCome)));
    const auto at = std::find(order_.begin(), order_.end(), avoided);
    if (at == order_.end()) return size_t(pick.Next(int(toCome)));
    const size_t skipped = size_t(at - order_.begin());
    const size_t drawn = size_t(pick.Next(int(toCome - 1)));
    return drawn < skipped ? drawn : drawn + 1;
}

std::string PictureCycle::TakeAt(size_t place) {
    std::swap(order_[next_], order_[place]);
    return order_[next_++];
}

// The places of the pictures to come that `pickable` takes; at the start of
// a cycle not the one that ended the last, while there are others.
bool PictureCycle::HoldsToCome(const Pickable& pickable) const {
    return std::any_of(order_.begin() + std::ptrdiff_t(next_), order_.end(), pickable);
}

std::vector<size_t> PictureCycle::ToCome(const Pickable& pickable) const {
    std::vector<size_t> places;
    std::optional<size_t> avoided;
    for (size_t i = next_; i < order_.size(); ++i) {
        if (pickable && !pickable(order_[i])) continue;
        if (next_ == 0 && !endedLast_.empty() && order_[i] == endedLast_)
            avoided = i;
        else
            places.push_back(i);
    }
    if (places.empty() && avoided) places.push_back(*avoided);
    return places;
}

void PictureCycle::StartNewCycle() {
    if (next_ > 0) endedLast_ = order_[next_ - 1];
    next_ = 0;
}

std::string PictureCycle::Encode() const {
    std::string text = std::string(kHeader) + "\n" + std::to_string(next_) + "\n";
    for (const std::string& path : order_) text += path + "\n";
    return text;
}

// A cycle is written from the collection of its last change: the pictures
// of the collection now, and those removed from the folder since. A folder
// that lost more than it keeps, and over a hundred thousand pictures more,
// would start a new cycle: Follow would have kept little of the old one.
// Bigger is a damaged file.
uint64_t PictureCycle::MostTextBytes(const std::vector<std::string>& collection) {
    uint64_t now = std::strlen(kHeader) + 1 + kMostCountDigits + 1;
    for (const std::string& path : collection) now += path.size() + 1;
    return 2 * now + (uint64_t(16) << 20);
}

PictureCycle PictureCycle::Read(const LineSource& lines, const std::vector<std::string>& collection) {
    try {
        const std::optional<std::string_view> header = lines(std::strlen(kHeader));
        if (!header || *header != kHeader) return {};
        const std::optional<std::string_view> count = lines(kMostCountDigits);
        if (!count) return {};
        size_t shown = 0;
        const auto [end, error] = std::from_chars(count->data(), count->data() + count->size(), shown);
        if (error != std::errc() || end != count->data() + count->size()) return {};

        // The collection's pictures by name, each with whether a line named it.
        std::unordered_map<std::string_view, bool> named;
        named.reserve(collection.size());
        for (const std::string& path : collection) named.emplace(path, false);
        PictureCycle cycle;
        size_t names = 0;
        while (const std::optional<std::string_view> name = lines(kMostPathBytes)) {
            if (name->empty()) return {};
            const auto found = named.find(*name);
            if (found != named.end()) {
                if (found->second) return {};
                found->second = true;
                cycle.order_.emplace_back(*name);
                if (names < shown) ++cycle.next_;
            }
            ++names;
        }
        if (shown > names) return {};
        for (const std::string& path : collection)
            if (!named.at(path)) cycle.order_.push_back(path);
        return cycle;
    } catch (const Error&) {
        return {};
    }
}

}  // namespace orvane
