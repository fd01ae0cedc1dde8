#pragma once

#include <string>

namespace gui {

// The text in lower case as the user's locale has it, in the system code page: "\xC4" (Ä)
// becomes "\xE4" (ä) in code page 1252, as "A" becomes "a".
std::string LowerCaseInLocale(const std::string& text);

}  // namespace gui
