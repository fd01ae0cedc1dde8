#pragma once

#include <string>

namespace channels {

// A text with its case folded, as the user's locale folds it: two texts that differ only in
// case give the same bytes.
using FoldCase = std::string (*)(const std::string& text);

}  // namespace channels
