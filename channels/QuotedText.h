#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace channels {

// A text the user typed or pasted, in double quotes for a message: cut after 40 characters,
// with "..." inside the quotes, since a message of a megabyte's line is one no one can read.
std::string QuotedText(const std::string& text);

// The first few of `count` texts, each quoted so, as a sentence lists them: "A", "B", "C" and
// 7 more.
std::string QuotedTexts(const std::vector<std::string>& firstFew, std::size_t count);

}  // namespace channels
