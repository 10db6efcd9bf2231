#include "desktop/wallpaper_policy.h"

#include <memory>

namespace orvane {
namespace {

std::unique_ptr<RegistryKey> OpenForReading(Registry& registry, RegistryRoot root, const std::string& path) {
    try {
        return registry.OpenKey(root, path, false);
    } catch (const Error&) {
        return nullptr;
    }
}

bool ForbidsChanges(RegistryKey& key) {
    if (!key.ValueExists("NoChangingWallPaper")) return false;
    try {
        return key.ReadInteger("NoChangingWallPaper") != 0;
    } catch (const InvalidValueType&) {
        return false;
    }
}

bool FixesWallpaper(RegistryKey& key) {
    if (!key.ValueExists("Wallpaper")) return false;
    try {
        key.ReadString("Wallpaper");
        return true;
    } catch (const InvalidValueType&) {
        return false;
    }
}

std::string PolicyUnder(Registry& registry, RegistryRoot root) {
    const std::string rootName = root == RegistryRoot::CurrentUser ? "HKCU\\" : "HKLM\\";
    if (const auto key = OpenForReading(registry, root, kActiveDesktopPolicyKeyPath); key && ForbidsChanges(*key))
        return rootName + kActiveDesktopPolicyKeyPath + "\\NoChangingWallPaper";
    if (const auto key = OpenForReading(registry, root, kSystemPolicyKeyPath); key && FixesWallpaper(*key))
        return rootName + kSystemPolicyKeyPath + "\\Wallpaper";
    return {};
}

}  // namespace

std::string WallpaperPolicyInForce(Registry& registry) {
    const std::string machine = PolicyUnder(registry, RegistryRoot::LocalMachine);
    return machine.empty() ? PolicyUnder(registry, RegistryRoot::CurrentUser) : machine;
}

}  // namespace orvane
