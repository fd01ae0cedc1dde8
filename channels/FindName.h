#pragma once

#include "channels/FoldCase.h"

#include <string>
#include <vector>

namespace channels {

enum class FindDirection { Next, Previous };

// The row whose name contains `text`, ignoring case as `foldCase` folds it: the first such
// row after `selectedRow` (before it, for Previous), going round past the end of the list to
// its start (past the start to the end). The selected row itself comes last, so it is found
// again when no other row matches. With no row selected (-1, or a row the list does not
// have), the search starts at the first row (the last, for Previous). -1 when no name
// contains the text, and for an empty text, which the user cannot have meant to find.
int FindName(const std::vector<std::string>& names, int selectedRow, FindDirection direction,
             const std::string& text, FoldCase foldCase);

// What is told when no channel name contains the text looked for.
std::string NoChannelNameContains(const std::string& text);

}  // namespace channels
