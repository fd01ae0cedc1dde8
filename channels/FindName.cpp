#include "channels/FindName.h"

#include "channels/QuotedText.h"

namespace channels {

// The text is folded once and each name once per search, so a search costs one pass over the
// list and keeps nothing that an edit could make stale.
int FindName(const std::vector<std::string>& names, int selectedRow, FindDirection direction,
             const std::string& text, FoldCase foldCase) {
  const int count = static_cast<int>(names.size());
  if (text.empty() || count == 0) {
    return -1;
  }
  const bool forward = direction == FindDirection::Next;
  const bool isRow = selectedRow >= 0 && selectedRow < count;
  const int start = isRow ? selectedRow : forward ? -1 : count;
  const int step = forward ? 1 : count - 1;
  const std::string wanted = foldCase(text);
  int row = start;
  for (int looked = 0; looked < count; ++looked) {
    row = (row + step) % count;
    if (foldCase(names[static_cast<std::size_t>(row)]).find(wanted) != std::string::npos) {
      return row;
    }
  }
  return -1;
}

std::string NoChannelNameContains(const std::string& text) {
  return "No channel name contains " + QuotedText(text) + ".";
}

}  // namespace channels
