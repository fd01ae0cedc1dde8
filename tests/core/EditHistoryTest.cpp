/*
 * Checks how edits are grouped into steps, undone and redone. Changes are recorded between
 * BeginStep and EndStep, and Undo and Redo then hand back a whole step with its changes and the
 * selections around it. Calls out of this order must throw Failure.
 */
#include "channels/EditHistory.h"
#include "channels/Failure.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using channels::EditHistory;
using channels::TableChange;

TableChange Move(int from, int to) {
  TableChange change;
  change.from = from;
  change.to = to;
  return change;
}

// One step of one move.
void MoveStep(EditHistory& history, int from, int to) {
  history.BeginStep();
  // The rows of the move double as the selections, so the selection of a returned step tells which
  // step it is.
  history.Record(Move(from, to), from, to);
  history.EndStep();
}

TEST(EditHistoryTest, StepsUndoAndRedoInOrderWithTheSelectionsOfTheirFirstAndLastChange) {
  EditHistory history;
  EXPECT_FALSE(history.CanUndo());
  history.BeginStep();
  history.Record(Move(3, 4), 3, 4);
  history.Record(Move(4, 5), 4, 5);
  EXPECT_TRUE(history.HasOpenChanges());
  EXPECT_THROW(history.Undo(), channels::Failure) << "not while the step is open";
  history.EndStep();
  history.BeginStep();
  EXPECT_FALSE(history.HasOpenChanges());
  history.EndStep();  // a press that moved nothing is no step
  MoveStep(history, 0, 9);

  const channels::EditStep& last = history.Undo();
  EXPECT_EQ(0, last.selectionBefore);
  EXPECT_EQ(9, last.selectionAfter);
  const channels::EditStep& first = history.Undo();
  // Both changes come back as one step: the selection before is the first change's 3, the one
  // after is the last change's 5.
  ASSERT_EQ(2u, first.changes.size());
  EXPECT_EQ(3, first.selectionBefore);
  EXPECT_EQ(5, first.selectionAfter);
  EXPECT_FALSE(history.CanUndo());
  // With both steps undone, Redo starts with the older one, 3 to 5, and the move from 0 to 9 is
  // still left to redo.
  EXPECT_EQ(5, history.Redo().selectionAfter);
  EXPECT_TRUE(history.CanRedo());
}

TEST(EditHistoryTest, ANewStepAfterUndoingDropsWhatCouldBeRedoneAndClearDropsAll) {
  EditHistory history;
  for (int step = 0; step < 3; ++step) {
    MoveStep(history, step, step + 1);
  }
  history.Undo();
  history.Undo();
  // Two of the three steps are undone, so 0 to 1 remains. This new step replaces the two undone
  // ones, and the next undos give 7 and then 0.
  MoveStep(history, 7, 6);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(7, history.Undo().selectionBefore);
  EXPECT_EQ(0, history.Undo().selectionBefore);
  EXPECT_FALSE(history.CanUndo());

  history.Redo();
  history.Undo();
  history.BeginStep();
  history.EndStep();
  EXPECT_TRUE(history.CanRedo()) << "a gesture that changed nothing keeps what can be redone";

  history.BeginStep();
  EXPECT_THROW(history.BeginStep(), channels::Failure) << "steps do not nest";
  // Called with a step still open: Clear must close it too, not just drop the finished ones.
  history.Clear();
  EXPECT_FALSE(history.IsStepOpen());
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_THROW(history.Undo(), channels::Failure);
  EXPECT_THROW(history.Record(Move(0, 1), 0, 1), channels::Failure)
      << "a change needs an open step";
}

}  // namespace
