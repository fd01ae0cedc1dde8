#pragma once

#include "channels/FoldCase.h"
#include "channels/NameOrder.h"

#include <string>

namespace channels {

// How the user's language compares texts, which only the system knows.
struct Locale {
  // Names in the order of the language, ignoring case (see NameOrder).
  SortKey sortKey;
  // The case of a name folded, for finding and for matching pasted lines.
  FoldCase foldCase;
  // Whether the text begins with the prefix, ignoring case: for a name typed into the list.
  bool (*startsWith)(const std::string& text, const std::string& prefix);
};

}  // namespace channels
