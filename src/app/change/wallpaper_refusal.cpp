#include "app/change/wallpaper_refusal.h"

#include "desktop/wallpaper_policy.h"

namespace orvane {

WallpaperRefusal::Turn WallpaperRefusal::Look(Registry& registry, DisplayFacts& display, ProgramLog& log) {
    const bool remoteSession = display.RemoteSession();
    if (remoteSession != remoteSession_)
        log.Write(remoteSession ? "The session is shown through Remote Desktop: the wallpaper is changed as usual"
                                : "The session is no longer shown through Remote Desktop");
    remoteSession_ = remoteSession;

    std::string policy = WallpaperPolicyInForce(registry);
    if (policy == policy_) return Turn::Same;
    const bool wasRefused = Refused();
    policy_ = std::move(policy);
    if (Refused()) log.Write("No wallpaper is composed: a policy sets it (" + policy_ + ")");
    if (Refused() == wasRefused) return Turn::Same;
    if (!Refused()) log.Write("No policy sets the wallpaper any longer: it is changed again");
    return Refused() ? Turn::Refused : Turn::Allowed;
}

}  // namespace orvane
