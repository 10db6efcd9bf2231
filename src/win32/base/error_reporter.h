#pragma once

#include <exception>

namespace orvane {

// The program's general error handler: shows what went wrong, and the
// program goes on.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void ReportError(const std::exception& error) = 0;
};

}  // namespace orvane
