#include "collection/picture_cycle.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <unordered_set>
#include <utility>

namespace orvane {
namespace {

constexpr const char* kHeader = "Orvane picture cycle 1";

}  // namespace

// Linear in the sizes: a collection of 100,000 pictures costs a few
// milliseconds.
void PictureCycle::Follow(const std::vector<std::string>& collection, RandomPick& pick) {
    const std::unordered_set<std::string> present(collection.begin(), collection.end());
    std::unordered_set<std::string> known;
    std::vector<std::string> kept;
    size_t keptShown = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        if (!present.count(order_[i]) || !known.insert(order_[i]).second) continue;
        kept.push_back(std::move(order_[i]));
        if (i < next_) ++keptShown;
    }
    order_ = std::move(kept);
    next_ = keptShown;
    for (const std::string& path : collection) {
        if (!known.insert(path).second) continue;
        // A new picture takes a random place among those to come, the one
        // there moving to the end.
        order_.push_back(path);
        const size_t toCome = order_.size() - next_;
        std::swap(order_.back(), order_[next_ + size_t(pick.Next(int(toCome)))]);
    }
}

void PictureCycle::Restart() {
    order_.clear();
    next_ = 0;
}

std::optional<std::string> PictureCycle::Next(RandomPick& pick, const Pickable& pickable) {
    if (order_.empty()) return std::nullopt;
    std::optional<size_t> found = FirstToCome(pickable);
    if (!found) {
        const bool takesSome =
            pickable && std::any_of(order_.begin(), order_.begin() + std::ptrdiff_t(next_), pickable);
        if (takesSome || next_ == order_.size()) StartNewCycle(pick);
        found = FirstToCome(takesSome ? pickable : Pickable());
    }
    std::swap(order_[next_], order_[*found]);
    return order_[next_++];
}

std::optional<size_t> PictureCycle::FirstToCome(const Pickable& pickable) const {
    for (size_t i = next_; i < order_.size(); ++i)
        if (!pickable || pickable(order_[i])) return i;
    return std::nullopt;
}

// Fisher-Yates with the program's generator. The picture that ended the
// last cycle, drawn first again, changes place with another.
void PictureCycle::StartNewCycle(RandomPick& pick) {
    const std::string last = next_ > 0 ? order_[next_ - 1] : std::string();
    next_ = 0;
    for (size_t i = order_.size(); i > 1; --i) std::swap(order_[i - 1], order_[size_t(pick.Next(int(i)))]);
    if (order_.size() > 1 && !last.empty() && order_.front() == last)
        std::swap(order_.front(), order_[1 + size_t(pick.Next(int(order_.size() - 1)))]);
}

std::string PictureCycle::Encode() const {
    std::string text = std::string(kHeader) + "\n" + std::to_string(next_) + "\n";
    for (const std::string& path : order_) text += path + "\n";
    return text;
}

PictureCycle PictureCycle::Decode(const std::string& text) {
    PictureCycle cycle;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) return {};  // cut short
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() < 2 || lines[0] != kHeader) return {};
    size_t shown = 0;
    const std::string& count = lines[1];
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), shown);
    if (error != std::errc() || end != count.data() + count.size()) return {};
    cycle.order_.assign(lines.begin() + 2, lines.end());
    if (shown > cycle.order_.size()) return {};
    std::unordered_set<std::string> seen;
    for (const std::string& path : cycle.order_)
        if (path.empty() || !seen.insert(path).second) return {};
    cycle.next_ = shown;
    return cycle;
}

}  // namespace orvane
