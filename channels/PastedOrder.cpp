#include "channels/PastedOrder.h"

#include "channels/CountText.h"
#include "channels/ListText.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace channels {
namespace {

std::string Loose(const std::string& name, FoldCase fold) {
  return fold(LooseName(name));
}

// The rows sorted by a form of their names, each name's rows in row order, with the place of
// the first one that may still be untaken among the rows of each name: a row is passed over
// at most once, however many lines name the same channel.
class NameIndex {
 public:
  explicit NameIndex(std::vector<std::string> names) : names_(std::move(names)) {
    for (std::size_t row = 0; row < names_.size(); ++row) {
      sorted_.push_back(static_cast<int>(row));
    }
    std::sort(sorted_.begin(), sorted_.end(), [this](int a, int b) {
      const int order = NameOf(a).compare(NameOf(b));
      return order != 0 ? order < 0 : a < b;
    });
    next_.resize(sorted_.size());
    for (std::size_t at = 0; at < next_.size(); ++at) {
      next_[at] = at;
    }
  }

  // The first row with the name that `taken` does not hold, taken now; -1 for none.
  int Take(const std::string& name, std::vector<bool>& taken) {
    const auto first = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                                        [this](int row, const std::string& sought) {
                                          return NameOf(row) < sought;
                                        });
    const auto group = static_cast<std::size_t>(first - sorted_.begin());
    std::size_t at = group < next_.size() ? next_[group] : group;
    while (at < sorted_.size() && NameOf(sorted_[at]) == name &&
           taken[static_cast<std::size_t>(sorted_[at])]) {
      ++at;
    }
    if (at == sorted_.size() || NameOf(sorted_[at]) != name) {
      return -1;
    }
    next_[group] = at + 1;
    taken[static_cast<std::size_t>(sorted_[at])] = true;
    return sorted_[at];
  }

 private:
  const std::string& NameOf(int row) const { return names_[static_cast<std::size_t>(row)]; }

  std::vector<std::string> names_;
  std::vector<int> sorted_;
  std::vector<std::size_t> next_;
};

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

// A line of a megabyte would make a box no one can read.
const std::size_t LongestLineShown = 40;

std::string Quoted(const std::string& line) {
  if (line.size() <= LongestLineShown) {
    return '"' + line + '"';
  }
  return '"' + line.substr(0, LongestLineShown) + "...\"";
}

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
      if (pasted.unnamedLines < UnnamedShown) {
        pasted.firstUnnamed.push_back(names[line]);
      }
      ++pasted.unnamedLines;
    }
  }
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
  std::string text = CountText(count) + (count == 1 ? " line names" : " lines name") +
                     " no channel of the list: ";
  for (std::size_t shown = 0; shown < pasted.firstUnnamed.size(); ++shown) {
    text += (shown == 0 ? "" : ", ") + Quoted(pasted.firstUnnamed[shown]);
  }
  if (count > pasted.firstUnnamed.size()) {
    text += " and " + CountText(count - pasted.firstUnnamed.size()) + " more";
  }
  return text + ".";
}

}  // namespace channels
