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

// The system's sort key, whose bytes compare as the names do, without the NUL that ends it.
std::string SortKeyInLocale(const std::string& name) {
  const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
  const int length = static_cast<int>(name.size());
  const int size = LCMapStringA(LOCALE_USER_DEFAULT, flags, name.data(), length, nullptr, 0);
  std::string key(static_cast<std::size_t>(size), '\0');
  const int made = LCMapStringA(LOCALE_USER_DEFAULT, flags, name.data(), length, key.data(), size);
  key.resize(made > 0 ? static_cast<std::size_t>(made - 1) : 0);
  return key;
}

bool StartsWithInLocale(const std::string& text, const std::string& prefix) {
  const int length = static_cast<int>(prefix.size());
  return text.size() >= prefix.size() &&
         CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.c_str(), length,
                        prefix.c_str(), length) == CSTR_EQUAL;
}

}  // namespace gui
