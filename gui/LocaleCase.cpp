#include "gui/LocaleCase.h"

#include "gui/Failure.h"

#include <windows.h>

namespace gui {

// In a code page of one byte a character, the lower case is as long as the text; only a text
// of a code page with double-byte characters may need the size asked first.
std::string LowerCaseInLocale(const std::string& text) {
  if (text.empty()) {
    return text;
  }
  const DWORD flags = LCMAP_LOWERCASE;
  const int length = static_cast<int>(text.size());
  std::string lower(text.size(), '\0');
  int made = LCMapStringA(LOCALE_USER_DEFAULT, flags, text.data(), length, lower.data(), length);
  if (made == 0) {
    const int size = LCMapStringA(LOCALE_USER_DEFAULT, flags, text.data(), length, nullptr, 0);
    lower.resize(static_cast<std::size_t>(size));
    made = LCMapStringA(LOCALE_USER_DEFAULT, flags, text.data(), length, lower.data(), size);
  }
  if (made == 0) {
    throw Failure("The system could not put a text in lower case.");
  }
  lower.resize(static_cast<std::size_t>(made));
  return lower;
}

}  // namespace gui
