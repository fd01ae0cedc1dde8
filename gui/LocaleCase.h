#pragma once

#include <string>

namespace gui {

// The text in lower case as the user's locale has it, in the system code page: "\xC4" (Ä)
// becomes "\xE4" (ä) in code page 1252, as "A" becomes "a".
std::string LowerCaseInLocale(const std::string& text);

// A name's key in the order of the user's locale, ignoring case: keys compare byte by byte as
// the names do.
std::string SortKeyInLocale(const std::string& name);

// Whether the text begins with the prefix, ignoring case as the user's locale has it.
bool StartsWithInLocale(const std::string& text, const std::string& prefix);

}  // namespace gui
