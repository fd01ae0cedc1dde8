#include "channels/PastedOrder.h"

#include "channels/CountText.h"
#include "channels/ListLines.h"

#include <cstddef>
#include <unordered_map>

namespace channels {
namespace {

std::string Loose(const std::string& name, FoldCase fold) {
  const std::string line = OneLineName(name);
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) {
    return fold(std::string());
  }
  return fold(line.substr(first, line.find_last_not_of(' ') + 1 - first));
}

// The rows that hold a name, in row order, with the place of the first one that may still be
// untaken: a row leaves the queue of its exact name and of its loose one once either takes it,
// so each row is passed over at most once in each, however many lines name the same channel.
struct RowQueue {
  std::vector<int> rows;
  std::size_t next = 0;
};

class RowFinder {
 public:
  RowFinder(const std::vector<std::string>& rowNames, FoldCase fold)
      : fold_(fold), taken_(rowNames.size(), false) {
    for (std::size_t row = 0; row < rowNames.size(); ++row) {
      exact_[rowNames[row]].rows.push_back(static_cast<int>(row));
      loose_[Loose(rowNames[row], fold_)].rows.push_back(static_cast<int>(row));
    }
  }

  // The row the name takes, or -1 when it names none left.
  int Take(const std::string& name) {
    int row = TakeFrom(exact_, name);
    if (row < 0) {
      row = TakeFrom(loose_, Loose(name, fold_));
    }
    return row;
  }

  bool IsTaken(int row) const { return taken_[static_cast<std::size_t>(row)]; }

 private:
  using Queues = std::unordered_map<std::string, RowQueue>;

  int TakeFrom(Queues& queues, const std::string& name) {
    const auto found = queues.find(name);
    if (found == queues.end()) {
      return -1;
    }
    RowQueue& queue = found->second;
    while (queue.next < queue.rows.size() && IsTaken(queue.rows[queue.next])) {
      ++queue.next;
    }
    if (queue.next == queue.rows.size()) {
      return -1;
    }
    const int row = queue.rows[queue.next++];
    taken_[static_cast<std::size_t>(row)] = true;
    return row;
  }

  FoldCase fold_;
  std::vector<bool> taken_;
  Queues exact_;
  Queues loose_;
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
  PastedOrder pasted;
  RowFinder finder(rowNames, fold);
  for (const std::string& name : PastedNames(text)) {
    const int row = finder.Take(name);
    if (row >= 0) {
      pasted.order.push_back(row);
      ++pasted.namedLines;
    } else {
      if (pasted.unnamedLines < UnnamedShown) {
        pasted.firstUnnamed.push_back(name);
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
