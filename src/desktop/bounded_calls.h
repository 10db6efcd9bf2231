#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace orvane {

// A thread of its own that runs calls in order, the caller waiting at most
// `limit` for each: the way to call an object whose server may stall (a
// busy or hung Explorer). A call that runs out leaves the thread inside it;
// every later call then runs out at once without reaching the thread, and
// the thread, no longer waited for, ends alone once the call returns.
class BoundedCalls {
public:
    enum class Outcome { Answered, Raised, RanOut };

    // Starts the thread; raises std::system_error or std::bad_alloc when
    // none can be had. `last` runs on the thread after every call, even one
    // that ran out, just before the thread ends. While it waits, the caller
    // runs `whileWaiting` every few milliseconds (a window's thread takes
    // the messages other threads send it, which the server may wait for).
    BoundedCalls(std::chrono::milliseconds limit, std::function<void()> whileWaiting, std::function<void()> last);
    // Waits for `last` within the limit, unless a call ran out.
    ~BoundedCalls();
    BoundedCalls(const BoundedCalls&) = delete;
    BoundedCalls& operator=(const BoundedCalls&) = delete;

    // `call` on the thread; the message of what it raised in `failure`.
    Outcome Run(std::function<void()> call, std::string& failure);
    bool RanOut() const { return ranOut_; }

private:
    struct Queue;

    std::shared_ptr<Queue> queue_;
    std::thread thread_;
    std::chrono::milliseconds limit_;
    std::function<void()> whileWaiting_;
    bool ranOut_ = false;
};

// An object made, called and destroyed on a BoundedCalls thread.
template <typename Object>
class BoundedObject {
public:
    template <typename Result>
    struct Answer {
        BoundedCalls::Outcome outcome = BoundedCalls::Outcome::RanOut;
        Result result{};
        std::string failure;
        bool Answered() const { return outcome == BoundedCalls::Outcome::Answered; }
    };

    BoundedObject(std::chrono::milliseconds limit, std::function<void()> whileWaiting)
        : calls_(limit, std::move(whileWaiting), [slot = slot_] { slot->reset(); }) {}

    // `open` on the thread: whether it gave an object.
    Answer<bool> Open(std::function<std::unique_ptr<Object>()> open) {
        return Call<bool>([open = std::move(open)](std::unique_ptr<Object>& object) {
            object = open();
            return object != nullptr;
        });
    }

    // `question` of the object on its thread; Result{} when there is none.
    template <typename Result>
    Answer<Result> Ask(std::function<Result(Object&)> question) {
        return Call<Result>([question = std::move(question)](std::unique_ptr<Object>& object) {
            return object ? question(*object) : Result{};
        });
    }

private:
    template <typename Result>
    Answer<Result> Call(std::function<Result(std::unique_ptr<Object>&)> call) {
        Answer<Result> answer;
        // The thread writes here even after the caller stopped waiting.
        auto result = std::make_shared<Result>();
        answer.outcome = calls_.Run([slot = slot_, result, call = std::move(call)] { *result = call(*slot); },
                                    answer.failure);
        if (answer.Answered()) answer.result = std::move(*result);
        return answer;
    }

    // Touched on the thread only, by each call in turn.
    std::shared_ptr<std::unique_ptr<Object>> slot_ = std::make_shared<std::unique_ptr<Object>>();
    BoundedCalls calls_;
};

}  // namespace orvane
