#include "app/minutes.h"

#include <algorithm>
#include <charconv>

namespace orvane {

std::optional<int32_t> ParseMinutes(const std::string& text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return std::nullopt;
    if (text[start] == '+') ++start;
    int32_t value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

std::optional<int32_t> AcceptedMinutes(const std::string& text) {
    const std::optional<int32_t> minutes = ParseMinutes(text);
    if (!minutes || *minutes < 1) return std::nullopt;
    return std::min(*minutes, kLongestMinutes);
}

int32_t BoundMinutes(int32_t minutes) { return std::clamp(minutes, 0, kLongestMinutes); }

uint32_t IntervalForMinutes(int32_t minutes) {
    return static_cast<uint32_t>(BoundMinutes(minutes)) * kMillisecondsPerMinute;
}

}  // namespace orvane
