#pragma once

#include <string>

#include "base/program_log.h"
#include "system/display_facts.h"
#include "system/registry.h"

namespace orvane {

// Whether the desktop's wallpaper may be changed now: not while a policy of
// the organisation fixes or forbids it. A Remote Desktop session is noted
// in the log and changes as any other: the session is never told whether
// its client shows the wallpaper.
class WallpaperRefusal {
public:
    // What a look found against the one before.
    enum class Turn { Same, Refused, Allowed };

    // Reads the policies and the session again.
    Turn Look(Registry& registry, DisplayFacts& display, ProgramLog& log);
    bool Refused() const { return !policy_.empty(); }

private:
    // Where the policy in force was found, "" for none.
    std::string policy_;
    bool remoteSession_ = false;
};

}  // namespace orvane
