#include "desktop/monitor_matching.h"

#include <functional>

namespace orvane {
namespace {

using SameMonitor = std::function<bool(const Monitor&, const Monitor&)>;

bool SameId(const Monitor& a, const Monitor& b) { return !a.id.empty() && a.id == b.id; }

bool SameCorner(const Monitor& a, const Monitor& b) { return a.x == b.x && a.y == b.y; }

// Matches, by `same`, each monitor of now still unmatched to the first
// monitor seen before that is still free.
void MatchBy(const SameMonitor& same, const std::vector<Monitor>& before, const std::vector<Monitor>& now,
             std::vector<std::optional<size_t>>& matches, std::vector<bool>& taken) {
    for (size_t i = 0; i < now.size(); ++i) {
        if (matches[i]) continue;
        for (size_t j = 0; j < before.size(); ++j) {
            if (taken[j] || !same(before[j], now[i])) continue;
            matches[i] = j;
            taken[j] = true;
            break;
        }
    }
}

}  // namespace

std::vector<std::optional<size_t>> MatchMonitors(const std::vector<Monitor>& before, const std::vector<Monitor>& now) {
    std::vector<std::optional<size_t>> matches(now.size());
    std::vector<bool> taken(before.size(), false);
    for (const SameMonitor& same : {SameMonitor(SameId), SameMonitor(SameRectangle), SameMonitor(SameCorner)})
        MatchBy(same, before, now, matches, taken);
    return matches;
}

}  // namespace orvane
