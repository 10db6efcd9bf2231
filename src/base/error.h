#pragma once

#include <stdexcept>
#include <string>

namespace orvane {

// The program's error: an operation that fails raises one with a message
// meant for the user's error box.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvane
