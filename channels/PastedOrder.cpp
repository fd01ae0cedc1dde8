/*
 * Turns pasted text into an order of the list's rows and words the report on lines that matched
 * none. PastedNames yields the names, RowFinder gives each a row or -1, and OrderFromPaste puts
 * the rows found first and the rest after them. Both of RowFinder's passes share one set of taken
 * marks, so no row goes to two lines.
 */
#include "channels/PastedOrder.h"

#include "channels/CountText.h"
#include "channels/ListText.h"
#include "channels/NameIndex.h"
#include "channels/QuotedText.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace channels {
namespace {

std::string Loose(const std::string& name, FoldCase fold) {
  return fold(LooseName(name));
}

class RowFinder {
 public:
  RowFinder(const std::vector<std::string>& rowNames, FoldCase fold)
      : fold_(fold),
        taken_(rowNames.size(), false),
        exact_(rowNames),
        loose_(LooseNames(rowNames, fold)) {}

  // The row each name takes, or -1 when it names none left: first every name that is a row's
  // byte for byte, then the others but for case and blanks.
  std::vector<int> Take(const std::vector<std::string>& names) {
    std::vector<int> rows;
    rows.reserve(names.size());
    for (const std::string& name : names) {
      rows.push_back(exact_.Take(name, taken_));
    }
    // Starts only once every exact match is marked. With rows "news" and "News" and a fold that
    // ignores case, the lines "NEWS", "news" get -1 and 0 above, then 1 and 0 here; a single loop
    // would let "NEWS" take row 0.
    for (std::size_t at = 0; at < names.size(); ++at) {
      if (rows[at] < 0) {
        rows[at] = loose_.Take(Loose(names[at], fold_), taken_);
      }
    }
    return rows;
  }

  bool IsTaken(int row) const { return taken_[static_cast<std::size_t>(row)]; }

 private:
  static std::vector<std::string> LooseNames(const std::vector<std::string>& rowNames,
                                             FoldCase fold) {
    std::vector<std::string> loose;
    loose.reserve(rowNames.size());
    for (const std::string& name : rowNames) {
      loose.push_back(Loose(name, fold));
    }
    return loose;
  }

  FoldCase fold_;
  std::vector<bool> taken_;
  NameIndex exact_;
  NameIndex loose_;
};

}  // namespace

PastedOrder OrderFromPaste(const std::string& text, const std::vector<std::string>& rowNames,
                           FoldCase fold) {
  const std::vector<std::string> names = PastedNames(text);
  RowFinder finder(rowNames, fold);
  const std::vector<int> rows = finder.Take(names);
  PastedOrder pasted;
  for (std::size_t line = 0; line < names.size(); ++line) {
    const int row = rows[line];
    if (row >= 0) {
      pasted.order.push_back(row);
      ++pasted.namedLines;
    } else {
      // Only the names are capped: five such lines leave three names and a count of 5.
      if (pasted.unnamedLines < UnnamedShown) {
        pasted.firstUnnamed.push_back(names[line]);
      }
      ++pasted.unnamedLines;
    }
  }
  // With four rows and lines that took rows 2 and 0, the order 2, 0 gains 1 and 3 here, so each
  // row appears once.
  for (std::size_t row = 0; row < rowNames.size(); ++row) {
    if (!finder.IsTaken(static_cast<int>(row))) {
      pasted.order.push_back(static_cast<int>(row));
    }
  }
  return pasted;
}

std::string UnnamedLinesText(const PastedOrder& pasted) {
  if (pasted.unnamedLines == 0) {
    return {};
  }
  const auto count = static_cast<std::size_t>(pasted.unnamedLines);
  return CountText(count) + (count == 1 ? " line names" : " lines name") +
         " no channel of the list: " + QuotedTexts(pasted.firstUnnamed, count) + ".";
}

}  // namespace channels
