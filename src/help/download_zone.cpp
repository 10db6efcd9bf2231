#include "help/download_zone.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "base/error.h"
#include "base/file_stream.h"

namespace orvane {
namespace {

// A mark is a few lines; a longer stream is read no further.
constexpr size_t kMostMarkBytes = 4096;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<int> ZoneOfMark(const std::string& text) {
    bool inZoneTransfer = false;
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.starts_with('[')) {
            inZoneTransfer = SameLetters(line, "[ZoneTransfer]");
            continue;
        }
        const size_t equals = line.find('=');
        if (!inZoneTransfer || equals == std::string_view::npos || !SameLetters(Trimmed(line.substr(0, equals)), "ZoneId"))
            continue;
        const std::string_view value = Trimmed(line.substr(equals + 1));
        int zone = 0;
        const auto [at, error] = std::from_chars(value.data(), value.data() + value.size(), zone);
        if (error == std::errc() && at == value.data() + value.size()) return zone;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> DownloadZone(const std::string& path) {
    try {
        FileStream mark = FileStream::OpenForReading(path + ":Zone.Identifier");
        std::string text(kMostMarkBytes, '\0');
        text.resize(mark.Read(reinterpret_cast<uint8_t*>(text.data()), text.size()));
        return ZoneOfMark(text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace orvane
