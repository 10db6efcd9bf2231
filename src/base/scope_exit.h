#pragma once

#include <exception>
#include <utility>

namespace orvane {

// Runs its action when it leaves its scope, however it leaves: the one way
// to put back what a block changed for its duration. An action that fails
// after the block succeeded raises its error; one that fails while an
// error leaves the block gives way to that first error, which is the one
// that says what went wrong.
template <typename Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() noexcept(false) {
        if (std::uncaught_exceptions() == pendingErrors_) {
            action_();
            return;
        }
        try {
            action_();
        } catch (...) {
        }
    }

private:
    Action action_;
    int pendingErrors_ = std::uncaught_exceptions();
};

}  // namespace orvane
