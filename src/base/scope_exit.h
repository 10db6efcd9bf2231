#pragma once

#include <utility>

namespace orvane {

// Runs its action when it leaves its scope, however it leaves: the one way
// to put back what a block changed for its duration.
template <typename Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { action_(); }

private:
    Action action_;
};

}  // namespace orvane
