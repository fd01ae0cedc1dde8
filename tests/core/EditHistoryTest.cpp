#include "channels/EditHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using channels::ChannelTable;
using channels::EditHistory;
using channels::TableChange;

// Channels 0 to count - 1, with rows for all but the channels in `missing`.
ChannelTable TableOf(int count, const std::vector<int>& missing = {}) {
  ChannelTable table;
  table.ChannelRange = count - 1;
  for (int channel = 0; channel < count; ++channel) {
    table.Channels.push_back({"N" + std::to_string(channel), "D" + std::to_string(channel)});
    if (std::find(missing.begin(), missing.end(), channel) == missing.end()) {
      table.RowChannels.push_back(channel);
    }
  }
  return table;
}

std::vector<std::string> Names(const ChannelTable& table) {
  std::vector<std::string> names;
  for (const auto& entry : table.Channels) {
    names.push_back(entry.Name + "/" + entry.Data);
  }
  return names;
}

TableChange Move(int from, int to) {
  TableChange change;
  change.from = from;
  change.to = to;
  return change;
}

TEST(MoveRowTest, AJumpEqualsTheSameNumberOfNeighbourExchanges) {
  struct Case {
    int from;
    int to;
  };
  for (const Case c : {Case{2, 9}, Case{7, 0}, Case{4, 5}, Case{5, 4}, Case{3, 3}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    ChannelTable jumped = TableOf(10);
    channels::MoveRow(jumped, c.from, c.to);
    ChannelTable stepped = TableOf(10);
    const int step = c.to > c.from ? 1 : -1;
    for (int row = c.from; row != c.to; row += step) {
      channels::SwapChannels(stepped.Channels, static_cast<size_t>(row),
                             static_cast<size_t>(row + step));
    }
    EXPECT_EQ(Names(stepped), Names(jumped));
    channels::MoveRow(jumped, c.to, c.from);
    EXPECT_EQ(Names(TableOf(10)), Names(jumped)) << "the reverse move takes it back";
  }
}

TEST(MoveRowTest, MovesThroughTheRowsChannelsAndNeverOutsideTheList) {
  ChannelTable table = TableOf(5, {2});
  channels::MoveRow(table, 1, 2);  // rows 1 and 2 are channels 1 and 3
  EXPECT_EQ("N3", table.Channels[1].Name);
  EXPECT_EQ("N1", table.Channels[3].Name);
  EXPECT_EQ("N2", table.Channels[2].Name) << "a channel without a row stays";
  EXPECT_THROW(channels::MoveRow(table, 3, 4), std::out_of_range);
  EXPECT_THROW(channels::MoveRow(table, -1, 0), std::out_of_range);
}

TEST(EditHistoryTest, StepsUndoAndRedoInOrderWithTheirSelections) {
  EditHistory history;
  EXPECT_FALSE(history.CanUndo());
  history.BeginStep(3);
  history.Record(Move(3, 4));
  history.Record(Move(4, 5));
  history.EndStep(5);
  history.BeginStep(1);
  history.EndStep(1);  // a press that moved nothing is no step
  history.BeginStep(0);
  history.Record(Move(0, 9));
  history.EndStep(9);

  const channels::EditStep& last = history.Undo();
  EXPECT_EQ(0, last.selectionBefore);
  EXPECT_EQ(9, last.selectionAfter);
  const channels::EditStep& first = history.Undo();
  ASSERT_EQ(2u, first.changes.size());
  EXPECT_EQ(3, first.selectionBefore);
  EXPECT_EQ(5, first.selectionAfter);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(5, history.Redo().selectionAfter);
  EXPECT_TRUE(history.CanRedo());
}

TEST(EditHistoryTest, ANewStepAfterUndoingDropsWhatCouldBeRedoneAndClearDropsAll) {
  EditHistory history;
  for (int step = 0; step < 3; ++step) {
    history.BeginStep(step);
    history.Record(Move(step, step + 1));
    history.EndStep(step + 1);
  }
  history.Undo();
  history.Undo();
  history.BeginStep(7);
  history.Record(Move(7, 6));
  history.EndStep(6);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(7, history.Undo().selectionBefore);
  EXPECT_EQ(0, history.Undo().selectionBefore);
  EXPECT_FALSE(history.CanUndo());

  history.Redo();
  history.Undo();
  history.BeginStep(2);
  history.EndStep(2);
  EXPECT_TRUE(history.CanRedo()) << "a gesture that changed nothing keeps what can be redone";

  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_THROW(history.Undo(), std::logic_error);
  EXPECT_THROW(history.Record(Move(0, 1)), std::logic_error) << "a change needs an open step";
}

// Makes the given number of steps of one move each.
void DoSteps(EditHistory& history, int steps) {
  for (int step = 0; step < steps; ++step) {
    history.BeginStep(step);
    history.Record(Move(step, step + 1));
    history.EndStep(step + 1);
  }
}

TEST(EditHistoryTest, KnowsWhenUndoAndRedoReachTheStateTheRegistryHolds) {
  EditHistory history;
  EXPECT_TRUE(history.IsAtSavedState()) << "as read";
  DoSteps(history, 2);
  EXPECT_FALSE(history.IsAtSavedState());
  history.Undo();
  EXPECT_FALSE(history.IsAtSavedState());
  history.Undo();
  EXPECT_TRUE(history.IsAtSavedState()) << "back to what was read";
  history.Redo();
  history.MarkSaved();
  EXPECT_TRUE(history.IsAtSavedState());
  history.Redo();
  EXPECT_FALSE(history.IsAtSavedState());
  history.Undo();
  EXPECT_TRUE(history.IsAtSavedState()) << "back to what was saved";
  history.Undo();
  EXPECT_FALSE(history.IsAtSavedState()) << "the read state is no longer in the registry";

  history.BeginStep(5);
  EXPECT_FALSE(history.IsAtSavedState()) << "not while a gesture is under way";
  history.EndStep(5);
  EXPECT_FALSE(history.IsAtSavedState());
  history.Redo();
  EXPECT_TRUE(history.IsAtSavedState());

  history.Undo();
  DoSteps(history, 1);  // as many steps as the saved state, but other ones
  EXPECT_FALSE(history.IsAtSavedState()) << "the saved state was dropped with the redo steps";

  history.Clear();
  EXPECT_TRUE(history.IsAtSavedState()) << "a Read holds what the registry holds";
  DoSteps(history, 1);
  history.ForgetSavedState();
  history.Undo();
  EXPECT_FALSE(history.IsAtSavedState()) << "a save that stopped part way matches no state";
}

}  // namespace
