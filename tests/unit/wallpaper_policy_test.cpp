// Which registry values of an organisation's policies fix or forbid the
// wallpaper, under either root, and which look like one and are not.

#include "desktop/wallpaper_policy.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/in_memory_registry.h"

namespace orvane {
namespace {

constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;
constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;

struct PolicyCase {
    std::string name;
    std::function<void(InMemoryRegistry&)> setUp;
    std::string inForce;  // "" for none
};

const std::string kUserForbids =
    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ActiveDesktop\\NoChangingWallPaper";
const std::string kMachineForbids =
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ActiveDesktop\\NoChangingWallPaper";
const std::string kUserFixes = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System\\Wallpaper";
const std::string kMachineFixes = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System\\Wallpaper";

const std::vector<PolicyCase> kCases = {
    {"NoKeysAtAll", [](InMemoryRegistry&) {}, ""},
    {"EmptyPolicyKeys",
     [](InMemoryRegistry& r) {
         r.AddKey(kUser, kActiveDesktopPolicyKeyPath);
         r.AddKey(kMachine, kSystemPolicyKeyPath);
     },
     ""},
    {"UserForbidsChanges",
     [](InMemoryRegistry& r) { r.PutDword(kUser, kActiveDesktopPolicyKeyPath, "NoChangingWallPaper", 1); },
     kUserForbids},
    {"MachineForbidsChanges",
     [](InMemoryRegistry& r) { r.PutDword(kMachine, kActiveDesktopPolicyKeyPath, "NoChangingWallPaper", 1); },
     kMachineForbids},
    {"NamesIgnoreCase",
     [](InMemoryRegistry& r) { r.PutDword(kUser, kActiveDesktopPolicyKeyPath, "nochangingwallpaper", 1); },
     kUserForbids},
    {"ChangesAllowedByZero",
     [](InMemoryRegistry& r) { r.PutDword(kUser, kActiveDesktopPolicyKeyPath, "NoChangingWallPaper", 0); }, ""},
    {"ForbiddingAsAStringIsNoPolicy",
     [](InMemoryRegistry& r) { r.PutString(kMachine, kActiveDesktopPolicyKeyPath, "NoChangingWallPaper", "1"); }, ""},
    {"ForbiddingAsBinaryIsNoPolicy",
     [](InMemoryRegistry& r) {
         r.PutBinary(kUser, kActiveDesktopPolicyKeyPath, "NoChangingWallPaper", {1, 0, 0, 0});
     },
     ""},
    {"UserFixesWallpaper",
     [](InMemoryRegistry& r) { r.PutString(kUser, kSystemPolicyKeyPath, "Wallpaper", "C:\\Corp\\wallpaper.jpg"); },
     kUserFixes},
    {"MachineFixesWallpaper",
     [](InMemoryRegistry& r) { r.PutString(kMachine, kSystemPolicyKeyPath, "Wallpaper", "C:\\Corp\\wallpaper.jpg"); },
     kMachineFixes},
    {"FixedToNoWallpaper", [](InMemoryRegistry& r) { r.PutString(kUser, kSystemPolicyKeyPath, "Wallpaper", ""); },
     kUserFixes},
    {"FixingAsADwordIsNoPolicy", [](InMemoryRegistry& r) { r.PutDword(kUser, kSystemPolicyKeyPath, "Wallpaper", 1); },
     ""},
    {"StyleAloneFixesOnlyTheLayout",
     [](InMemoryRegistry& r) {
         r.PutString(kUser, kSystemPolicyKeyPath, "WallpaperStyle", "2");
         r.PutString(kMachine, kSystemPolicyKeyPath, "WallpaperStyle", "0");
     },
     ""},
    {"WallpaperWithItsStyle",
     [](InMemoryRegistry& r) {
         r.PutString(kMachine, kSystemPolicyKeyPath, "Wallpaper", "C:\\Corp\\wallpaper.bmp");
         r.PutString(kMachine, kSystemPolicyKeyPath, "WallpaperStyle", "2");
     },
     kMachineFixes},
    {"ValuesInTheWrongKeysAreNoPolicy",
     [](InMemoryRegistry& r) {
         r.PutDword(kUser, kSystemPolicyKeyPath, "NoChangingWallPaper", 1);
         r.PutString(kUser, kActiveDesktopPolicyKeyPath, "Wallpaper", "C:\\Corp\\wallpaper.bmp");
     },
     ""},
    {"TheMachineIsToldFirst",
     [](InMemoryRegistry& r) {
         r.PutDword(kUser, kActiveDesktopPolicyKeyPath, "NoChangingWallPaper", 1);
         r.PutString(kMachine, kSystemPolicyKeyPath, "Wallpaper", "C:\\Corp\\wallpaper.bmp");
     },
     kMachineFixes},
    {"AnUnopenableMachineKeyLeavesTheUsers",
     [](InMemoryRegistry& r) {
         r.MakeUnopenable(kMachine, kActiveDesktopPolicyKeyPath);
         r.MakeUnopenable(kMachine, kSystemPolicyKeyPath);
         r.PutString(kUser, kSystemPolicyKeyPath, "Wallpaper", "C:\\Corp\\wallpaper.bmp");
     },
     kUserFixes},
    {"UnopenableKeysAreNoPolicy",
     [](InMemoryRegistry& r) {
         r.MakeUnopenable(kUser, kActiveDesktopPolicyKeyPath);
         r.MakeUnopenable(kUser, kSystemPolicyKeyPath);
     },
     ""},
};

void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }

class WallpaperPolicy : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(WallpaperPolicy, IsFoundWhereItIsInForce) {
    InMemoryRegistry registry;
    GetParam().setUp(registry);
    EXPECT_EQ(WallpaperPolicyInForce(registry), GetParam().inForce);
}

INSTANTIATE_TEST_SUITE_P(Values, WallpaperPolicy, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PolicyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvane
