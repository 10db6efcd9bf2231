#pragma once

#include <string>
#include <string_view>

namespace orvane {

// A UTF-8 text as the list's search compares it: lower case, the accents
// of Latin letters dropped and their ligatures spelt out (é -> e, Æ -> ae,
// ß -> ss, Œ -> oe), combining accents dropped; Greek and Cyrillic capitals
// in lower case; anything else, and bytes that are no UTF-8, kept as they
// are.
std::string FoldForSearch(std::string_view text);

}  // namespace orvane
