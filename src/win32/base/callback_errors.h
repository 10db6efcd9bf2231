#pragma once

#include <exception>
#include <functional>

#include "base/error.h"

namespace orvane {

// The application's general error handler: shows the error's message.
using ReportErrorFunction = std::function<void(const std::exception&)>;

// Runs a call into the program's own code from a window procedure or another
// system callback. No exception may unwind through the system's frames, so
// every error goes to the reporter and the message loop goes on.
template <class Call>
void CallReportingErrors(const ReportErrorFunction& report, Call&& call) noexcept {
    try {
        try {
            call();
        } catch (const std::exception& error) {
            if (report) report(error);
        } catch (...) {
            if (report) report(Error("Unknown error"));
        }
    } catch (...) {
        // The reporter itself failed: nothing is left to tell.
    }
}

}  // namespace orvane
