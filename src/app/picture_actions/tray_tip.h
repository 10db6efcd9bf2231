#pragma once

#include <cstddef>
#include <string>

namespace orvane {

// The most the tray icon's tip holds, in UTF-16 units.
inline constexpr size_t kTrayTipLength = 127;

// The units a text takes in the tip: UTF-16 units, an "&" three (the tray
// shows one "&" only written as three).
size_t TrayTipUnits(const std::string& text);

// `text` in at most `units`, its middle cut out for an ellipsis where it
// is longer; never a character cut in two.
std::string WithMiddleEllipsis(const std::string& text, size_t units);

// The tip of the tray icon: the picture's name, its folder and when the
// next change comes, a line each, within kTrayTipLength: the folder is
// shortened first, then the name.
std::string TrayTipText(const std::string& name, const std::string& folder, const std::string& timing);

}  // namespace orvane
