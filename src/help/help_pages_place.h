#pragma once

#include <optional>

namespace orvane {

enum class HelpPagesPlace { Viewer, Browser };

// Where the help's pages can be seen. The system's help viewer shows the
// pages of a help file only in the local machine's zone: a file marked as
// downloaded (from the internet or any other zone) or opened from a share or
// a mapped network drive (the intranet zone) gets "Navigation to the webpage
// was canceled" in place of each page; the browser shows a copy of them.
// `zone` is the file's mark, if it has one.
HelpPagesPlace WhereHelpPagesShow(std::optional<int> zone, bool onNetworkPath);

}  // namespace orvane
