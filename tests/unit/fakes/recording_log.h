#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/program_log.h"

namespace orvane {

// The program's log, kept in memory for the tests to read.
class RecordingLog : public ProgramLog {
public:
    void Write(std::string_view line) noexcept override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

}  // namespace orvane
