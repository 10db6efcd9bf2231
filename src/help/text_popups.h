#pragma once

#include <optional>
#include <string>

namespace orvane {

// The text of one topic of an HTML Help text pop-up file: the lines after
// ".topic <context>" up to the next ".topic" line, joined with "\n", CR LF
// line ends read as LF, blank lines at either end left out. Topics named by
// a symbol instead of a number are never found. Nothing when the file has
// no such topic.
std::optional<std::string> TextPopupTopic(const std::string& file, int context);

}  // namespace orvane
