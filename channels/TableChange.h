#pragma once

#include "channels/ChannelTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace channels {

// One change the user made to the table, which can be made again and taken back.
struct TableChange {
  enum class Kind {
    // The channel in row `from` went to row `to`; the rows between moved one place towards
    // `from`. A move to a neighbouring row is the exchange of the two.
    Move,
    // The entries of the channels in the rows from `from` on went from before[i] to after[i].
    Replace,
    // The rows from `from` on were put in another order: row from + i took the entry that
    // stood in row from + order[i].
    Reorder,
    // The flags digit of row from + i went from digitsBefore[i] to digitsAfter[i]; a row whose
    // data string is too short to hold one keeps it as it is.
    Flags,
  };

  Kind kind = Kind::Move;
  int from = 0;
  int to = 0;
  std::vector<TChannelEntry> before;
  std::vector<TChannelEntry> after;
  std::vector<int> order;
  std::string digitsBefore;
  std::string digitsAfter;
};

// The rows a change touched, first to last.
struct RowSpan {
  int first = 0;
  int last = -1;

  bool IsEmpty() const { return last < first; }
  // The span that covers both.
  RowSpan With(RowSpan other) const;
};

// Makes the change (forward) or takes it back, and tells which rows it touched. Rows keep
// their channel numbers: names and data strings travel between them, and with them the names
// the channels had when the list was read.
RowSpan Apply(ChannelTable& table, const TableChange& change, bool forward);

// Moves the channel shown in row `from` to row `to`, the channels in between shifting one
// place, as that many exchanges of neighbours would.
void MoveRow(ChannelTable& table, int from, int to);

}  // namespace channels
