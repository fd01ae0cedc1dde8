#pragma once

#include <string>

namespace channels {

// A text the user typed or pasted, in double quotes for a message: cut after 40 characters,
// with "..." inside the quotes, since a message of a megabyte's line is one no one can read.
std::string QuotedText(const std::string& text);

}  // namespace channels
