#pragma once

#include <string>
#include <vector>

namespace channels {

// The bytes by which a piece of a name that holds no digits sorts as the user expects to find
// it: pieces sort in the order of their keys, byte by byte, and pieces whose keys are equal
// sort alike.
using SortKey = std::string (*)(const std::string& text);

// The order in which the names sort as file names do in the system's folder windows: runs of
// digits compare by the numbers they write, however long; the text between them by its key;
// where a number meets text, the number goes first. Names that sort alike keep their order.
// Element i of the result is the index of the name that goes to place i.
std::vector<int> NameOrder(const std::vector<std::string>& names, SortKey textKey);

}  // namespace channels
