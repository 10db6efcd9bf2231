#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace orvane {

// A virus scanner, an indexer or a backup program may hold a file for a
// moment just after it is written: a step that fails for that is tried
// again a few times, over about half a second, before its failure is told.
inline constexpr int kHeldFileTries = 6;
inline constexpr std::chrono::milliseconds kHeldFilePause{100};

// One try of a step on a file: 0 when it succeeded, else the system's error
// code.
using FileStep = std::function<uint32_t()>;
// Whether an error code says another program holds the file.
using HeldError = std::function<bool(uint32_t code)>;
// Waits between two tries.
using PauseFor = std::function<void(std::chrono::milliseconds)>;

// Tries `step` until it succeeds, fails with a code `isHeld` does not take,
// or has been tried kHeldFileTries times, with `pause` of kHeldFilePause
// between tries. Returns the code of the last try.
uint32_t TryWhileHeld(const FileStep& step, const HeldError& isHeld, const PauseFor& pause);
uint32_t TryWhileHeld(const FileStep& step, const HeldError& isHeld);  // sleeping between tries

}  // namespace orvane
