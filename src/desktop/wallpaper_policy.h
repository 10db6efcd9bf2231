#pragma once

#include <string>

#include "system/registry.h"

namespace orvane {

// The policies an organisation sets the wallpaper with, in the user's and
// the machine's keys alike (either is in force):
// "...\Policies\ActiveDesktop" "NoChangingWallPaper", a DWORD other than 0:
// the wallpaper may not be changed; "...\Policies\System" "Wallpaper", a
// string (a path, or empty for none): the wallpaper is fixed. Windows puts
// such a wallpaper back over any other, so composing one is work lost.
// "WallpaperStyle" alone fixes only the layout, which leaves a file of the
// screen's size looking as composed: it does not count. A value of another
// type than the policy's, or a key that cannot be read, is no policy.
// Returns where the policy in force was found ("HKCU\...\NAME"), or "" when
// none is.
std::string WallpaperPolicyInForce(Registry& registry);

inline constexpr const char* kActiveDesktopPolicyKeyPath =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ActiveDesktop";
inline constexpr const char* kSystemPolicyKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";

}  // namespace orvane
