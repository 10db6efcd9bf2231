#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

inline constexpr int32_t kDefaultMinutes = 30;
inline constexpr uint32_t kMillisecondsPerMinute = 60000;
// The most whole minutes a system timer keeps: SetTimer caps any longer
// interval at 0x7FFFFFFF milliseconds (24.8 days) without a word.
inline constexpr int32_t kLongestMinutes = 35791;

// The minutes typed in the field: optional sign and decimal digits, leading
// blanks allowed; anything else (empty, letters, blanks inside, a number
// beyond 32 bits) fails.
std::optional<int32_t> ParseMinutes(const std::string& text);

// The minutes the field's text asks for: a number from 1 up, held to
// kLongestMinutes; nothing for any other text (0, a negative number, no
// number), which leaves the minutes in force as they are.
std::optional<int32_t> AcceptedMinutes(const std::string& text);

// Minutes bound to what a timer interval can hold: negative ones to 0 (a
// timer of 0 never fires), huge ones to kLongestMinutes.
int32_t BoundMinutes(int32_t minutes);

uint32_t IntervalForMinutes(int32_t minutes);

}  // namespace orvane
