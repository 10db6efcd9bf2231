#pragma once

#include <string>

namespace orvane {

// Captions of menus and buttons mark their access key with "&" ("&&" is one
// "&" shown); so do the tray icon's tooltip and the menus of the system.

// Text shown as it is written, with no access key: each "&" doubled.
std::string LiteralCaption(const std::string& text);

// A caption's text as it reads: the access key's "&" dropped, "&&" one "&".
std::string WithoutAccessKey(const std::string& caption);

}  // namespace orvane
