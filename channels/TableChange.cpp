/*
 * Makes a recorded change to the channel table or takes it back. Apply picks the helper for the
 * change's kind; a step back runs a Move or Reorder in reverse, and writes the stored old values
 * for Replace and Flags. Entries are reached through RowChannels, so a row number must never index
 * Channels directly. A change holds row positions only, so several must be taken back last first.
 */
#include "channels/TableChange.h"

#include "channels/Failure.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace channels {
namespace {

// With RowChannels {0, 2, 5}, row 2 gives channel 5. A negative row turns into a huge index, which
// at() refuses.
std::size_t ChannelOf(const ChannelTable& table, int row) {
  return static_cast<std::size_t>(table.RowChannels.at(static_cast<std::size_t>(row)));
}

TChannelEntry& EntryOf(ChannelTable& table, int row) {
  return table.Channels.at(ChannelOf(table, row));
}

// The name a channel had when read goes where its entry goes; a table never read has none.
void SwapRows(ChannelTable& table, int a, int b) {
  std::swap(EntryOf(table, a), EntryOf(table, b));
  if (!table.ReadNames.empty()) {
    std::swap(table.ReadNames.at(ChannelOf(table, a)), table.ReadNames.at(ChannelOf(table, b)));
  }
}

void CheckRow(const ChannelTable& table, int row) {
  // Callers check a span by its last row, so an empty span from row 0 arrives as -1 and throws.
  if (row < 0 || static_cast<std::size_t>(row) >= table.RowChannels.size()) {
    throw Failure("A row outside the list");
  }
}

// Puts the values of the rows from `first` on in the order given, or back where they came from.
template <typename Value>
void Reorder(ChannelTable& table, std::vector<Value>& byChannel, int first,
             const std::vector<int>& order, bool forward) {
  // All values are moved out first, since writing in place would overwrite ones still to be read.
  // The order must name each offset once: a repeated one would take a value already moved away.
  std::vector<Value> before;
  before.reserve(order.size());
  for (std::size_t at = 0; at < order.size(); ++at) {
    before.push_back(std::move(byChannel.at(ChannelOf(table, first + static_cast<int>(at)))));
  }
  for (std::size_t at = 0; at < order.size(); ++at) {
    const auto source = static_cast<std::size_t>(order[at]);
    if (forward) {
      byChannel.at(ChannelOf(table, first + static_cast<int>(at))) = std::move(before.at(source));
    } else {
      // With order {2, 0, 1}, A B C becomes C A B; going back, C returns to offset 2, A to 0 and B
      // to 1.
      byChannel.at(ChannelOf(table, first + order[at])) = std::move(before[at]);
    }
  }
}

void Reorder(ChannelTable& table, int first, const std::vector<int>& order, bool forward) {
  // Checked before anything moves, so a span running past the list leaves the table as it was.
  CheckRow(table, first + static_cast<int>(order.size()) - 1);
  Reorder(table, table.Channels, first, order, forward);
  if (!table.ReadNames.empty()) {
    Reorder(table, table.ReadNames, first, order, forward);
  }
}

void Replace(ChannelTable& table, int first, const std::vector<TChannelEntry>& entries) {
  CheckRow(table, first + static_cast<int>(entries.size()) - 1);
  for (std::size_t at = 0; at < entries.size(); ++at) {
    EntryOf(table, first + static_cast<int>(at)) = entries[at];
  }
}

// Writes the digits over the flags digits of the rows from `first` on, one a row.
void WriteFlagsDigits(ChannelTable& table, int first, const std::string& digits) {
  CheckRow(table, first + static_cast<int>(digits.size()) - 1);
  for (std::size_t at = 0; at < digits.size(); ++at) {
    std::string& data = EntryOf(table, first + static_cast<int>(at)).Data;
    if (HasFlags(data)) {
      data[FlagsOffset] = digits[at];
    }
  }
}

}  // namespace

RowSpan RowSpan::With(RowSpan other) const {
  // Taking the minimum with an empty span's 0 would stretch rows 5 to 7 into 0 to 7.
  if (IsEmpty()) {
    return other;
  }
  if (other.IsEmpty()) {
    return *this;
  }
  return {std::min(first, other.first), std::max(last, other.last)};
}

void MoveRow(ChannelTable& table, int from, int to) {
  CheckRow(table, from);
  CheckRow(table, to);
  // When both rows are equal the loop does not run, so the step is not used.
  const int step = to > from ? 1 : -1;
  for (int row = from; row != to; row += step) {
    SwapRows(table, row, row + step);
  }
}

RowSpan Apply(ChannelTable& table, const TableChange& change, bool forward) {
  switch (change.kind) {
    case TableChange::Kind::Move:
      forward ? MoveRow(table, change.from, change.to) : MoveRow(table, change.to, change.from);
      return {std::min(change.from, change.to), std::max(change.from, change.to)};
    case TableChange::Kind::Replace:
      Replace(table, change.from, forward ? change.after : change.before);
      // Counted from the new entries in both directions, so before and after must be equally long.
      return {change.from, change.from + static_cast<int>(change.after.size()) - 1};
    case TableChange::Kind::Reorder:
      Reorder(table, change.from, change.order, forward);
      return {change.from, change.from + static_cast<int>(change.order.size()) - 1};
    case TableChange::Kind::Flags:
      WriteFlagsDigits(table, change.from, forward ? change.digitsAfter : change.digitsBefore);
      return {change.from, change.from + static_cast<int>(change.digitsAfter.size()) - 1};
  }
  throw Failure("A change of no known kind");
}

}  // namespace channels
