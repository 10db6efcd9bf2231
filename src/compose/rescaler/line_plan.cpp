#include "compose/rescaler/line_plan.h"

#include "base/error.h"

namespace orvane {

void CheckLineLengths(int n, int m) {
    if (n < 0 || m < 0) throw Error("Negative line length");
    if (n == 0 || m == 0) throw Error("Division by zero");
}

// The walk of the straightforward rescaler with the pixel arithmetic left
// out: `remaining` is what the current target pixel still needs, `available`
// what is left of the current source pixel.
[[gnu::noinline]] LinePlan MakeLinePlan(int n, int m) {
    CheckLineLengths(n, m);
    LinePlan plan;
    plan.n = n;
    plan.m = m;
    plan.scale = static_cast<long double>(m) / static_cast<long double>(n);
    const long double step = 1.0L / plan.scale;
    plan.firstTap.reserve(size_t(m) + 1);
    plan.source.reserve(size_t(n) + size_t(m));
    plan.weight.reserve(size_t(n) + size_t(m));
    long double remaining = step;
    long double available = 1.0L;
    int s = 0;
    int d = 0;
    plan.firstTap.push_back(0);
    while (d < m) {
        // Rounding may leave a sliver for the copy of the last pixel at
        // index n; anything further would mean the walk itself is wrong.
        if (s > n) throw Error("Rescaling ran past the end of a line");
        plan.source.push_back(s < n ? s : n - 1);
        if (remaining > available) {
            plan.weight.push_back(available);
            remaining = remaining - available;
            available = 1.0L;
            ++s;
        } else {
            plan.weight.push_back(remaining);
            available = available - remaining;
            remaining = step;
            ++d;
            plan.firstTap.push_back(int32_t(plan.source.size()));
        }
    }
    for (int target = 0; target < m; ++target)
        for (int t = plan.firstTap[size_t(target)] + 1; t < plan.firstTap[size_t(target) + 1] - 1; ++t)
            if (plan.weight[size_t(t)] != 1.0L) plan.middleWeightsAreOne = false;
    return plan;
}

}  // namespace orvane
