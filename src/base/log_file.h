#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "base/program_log.h"

namespace orvane {

// The program's log as a file of lines "YYYY-MM-DD HH:MM:SS text" in local
// time, each ended by CR LF. The file and its folder are made on the first
// line, so that a program to which nothing happens writes nothing. A line
// that would take the file past `mostBytes` first moves it to the same
// name followed by ".1", replacing the one there, and starts a new one. A
// file that cannot be written is left unwritten; writing never throws.
class LogFile : public ProgramLog {
public:
    static constexpr uint64_t kMostBytes = 256 * 1024;

    explicit LogFile(std::string path, uint64_t mostBytes = kMostBytes);
    void Write(std::string_view line) noexcept override;

    // The name the full log is kept under.
    static std::string OlderPath(const std::string& path) { return path + ".1"; }

private:
    void Append(const std::string& entry);

    std::mutex writing_;  // lines come from the workers as well
    const std::string path_;
    const uint64_t mostBytes_;
};

}  // namespace orvane
