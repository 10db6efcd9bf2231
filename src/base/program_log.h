#pragma once

#include <string_view>

namespace orvane {

// Where the program writes what it chose to go on after: an error it
// swallows on purpose, a refusal it works around. One line an entry, so
// that a user's report can say what happened. Writing never fails: a log
// that cannot be written is not written.
class ProgramLog {
public:
    virtual ~ProgramLog() = default;
    virtual void Write(std::string_view line) noexcept = 0;
};

}  // namespace orvane
