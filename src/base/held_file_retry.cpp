#include "base/held_file_retry.h"

#include <thread>

namespace orvane {

uint32_t TryWhileHeld(const FileStep& step, const HeldError& isHeld, const PauseFor& pause) {
    uint32_t code = step();
    for (int tries = 1; code != 0 && isHeld(code) && tries < kHeldFileTries; ++tries) {
        pause(kHeldFilePause);
        code = step();
    }
    return code;
}

uint32_t TryWhileHeld(const FileStep& step, const HeldError& isHeld) {
    return TryWhileHeld(step, isHeld, [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); });
}

}  // namespace orvane
