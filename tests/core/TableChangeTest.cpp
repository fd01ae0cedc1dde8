/*
 * Checks that changes to a channel table land on the right channels and can be taken back
 * completely. Rows and channels are numbered apart: a channel without a row keeps its place in the
 * table while the rows around it change. Each test builds a numbered table, changes it by row
 * through MoveRow or Apply, and looks at the result by channel. Apply runs a change forwards with
 * true and backwards with false, and the backward run must restore the contents from before.
 */
#include "channels/Failure.h"
#include "channels/TableChange.h"
#include "tests/support/NumberedTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using channels::ChannelTable;
using channels::TableChange;
using test_support::NumberedTable;

// Name and data are joined so that a channel moved with only one of the two shows up as a
// difference.
std::vector<std::string> Contents(const ChannelTable& table) {
  std::vector<std::string> contents;
  for (const auto& entry : table.Channels) {
    contents.push_back(entry.Name + "/" + entry.Data);
  }
  return contents;
}

// A move from 2 to 9 must shift the channels between by one place, not exchange the two ends. No
// channel lacks a row here, so the row numbers can also serve as the channel indexes that
// SwapChannels takes.
TEST(MoveRowTest, AJumpEqualsTheSameNumberOfNeighbourExchanges) {
  struct Case {
    int from;
    int to;
  };
  for (const Case c : {Case{2, 9}, Case{7, 0}, Case{4, 5}, Case{5, 4}, Case{3, 3}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    ChannelTable jumped = NumberedTable(10);
    channels::MoveRow(jumped, c.from, c.to);
    ChannelTable stepped = NumberedTable(10);
    // For equal ends the step is -1, but the loop then does not run and the table must stay as
    // built.
    const int step = c.to > c.from ? 1 : -1;
    for (int row = c.from; row != c.to; row += step) {
      channels::SwapChannels(stepped.Channels, static_cast<size_t>(row),
                             static_cast<size_t>(row + step));
    }
    EXPECT_EQ(Contents(stepped), Contents(jumped));
    channels::MoveRow(jumped, c.to, c.from);
    EXPECT_EQ(Contents(NumberedTable(10)), Contents(jumped)) << "the reverse move takes it back";
  }
}

TEST(MoveRowTest, MovesThroughTheRowsChannelsAndNeverOutsideTheList) {
  ChannelTable table = NumberedTable(5, {2});
  channels::MoveRow(table, 1, 2);  // rows 1 and 2 are channels 1 and 3
  EXPECT_EQ("N3", table.Channels[1].Name);
  EXPECT_EQ("N1", table.Channels[3].Name);
  EXPECT_EQ("N2", table.Channels[2].Name) << "a channel without a row stays";
  // Four rows show five channels, so row 4 does not exist although channel 4 does.
  EXPECT_THROW(channels::MoveRow(table, 3, 4), channels::Failure);
  EXPECT_THROW(channels::MoveRow(table, -1, 0), channels::Failure);
}

TEST(TableChangeTest, EveryKindIsTakenBackAsItWasMadeAndTellsTheRowsItTouched) {
  // The kind is left at its default, which the first case shows to be a move.
  TableChange move;
  move.from = 4;
  move.to = 1;
  TableChange replace;
  replace.kind = TableChange::Kind::Replace;
  replace.from = 2;
  // The backward run puts this entry back, so it has to equal what the table holds before the
  // change.
  replace.before = {NumberedTable(6).Channels[3]};  // row 2 shows channel 3
  replace.after = {{"Renamed", "new data"}};
  TableChange reorder;
  reorder.kind = TableChange::Kind::Reorder;
  reorder.from = 2;
  // Each place names the old row to take, counted from the first row touched: N3, N4, N5 become
  // N5, N3, N4. Applying this order twice does not restore the rows, so the way back needs the
  // inverse.
  reorder.order = {2, 0, 1};
  struct Case {
    const char* kind;
    TableChange change;
    // The span runs from the lower to the higher row, even for the move from 4 up to 1.
    int first;
    int last;
    std::vector<std::string> names;  // by channel, after the change
  };
  const Case cases[] = {
      {"move", move, 1, 4, {"N0", "N5", "N2", "N1", "N3", "N4"}},
      {"replace", replace, 2, 2, {"N0", "N1", "N2", "Renamed", "N4", "N5"}},
      {"reorder", reorder, 2, 4, {"N0", "N1", "N2", "N5", "N3", "N4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ChannelTable table = NumberedTable(6, {2});  // rows 0 to 4 show channels 0, 1, 3, 4, 5
    const channels::RowSpan rows = channels::Apply(table, c.change, true);
    EXPECT_EQ(c.first, rows.first);
    EXPECT_EQ(c.last, rows.last);
    std::vector<std::string> names;
    for (const auto& entry : table.Channels) {
      names.push_back(entry.Name);
    }
    EXPECT_EQ(c.names, names);
    channels::Apply(table, c.change, false);
    EXPECT_EQ(Contents(NumberedTable(6, {2})), Contents(table));
  }
}

TEST(TableChangeTest, FlagsDigitsGoToTheRowsChannelsAndPassOverDataStringsWithoutOne) {
  ChannelTable table = NumberedTable(6, {2});  // rows 0 to 4 show channels 0, 1, 3, 4, 5
  table.Channels[4].Data = "short";
  TableChange flags;
  flags.kind = TableChange::Kind::Flags;
  flags.from = 2;
  // One digit for each row from row 2 on, with '\0' for the row whose data string has none.
  flags.digitsBefore = {'9', '\0', '9'};
  flags.digitsAfter = {'1', '\0', '8'};
  // Copied after the data string was shortened, since a newly built table would not contain it.
  const ChannelTable before = table;

  const channels::RowSpan rows = channels::Apply(table, flags, true);

  EXPECT_EQ(2, rows.first);
  EXPECT_EQ(4, rows.last);
  std::string digits;
  for (const auto& entry : table.Channels) {
    digits += entry.Data.size() > channels::FlagsOffset ? entry.Data[channels::FlagsOffset] : '_';
  }
  EXPECT_EQ("9991_8", digits) << "channel 2 has no row";
  EXPECT_EQ("short", table.Channels[4].Data);
  channels::Apply(table, flags, false);
  EXPECT_EQ(Contents(before), Contents(table));
  // Three digits from row 3 would need rows 3 to 5, and the last row is 4.
  flags.from = 3;
  EXPECT_THROW(channels::Apply(table, flags, true), channels::Failure) << "past the last row";
}

}  // namespace
