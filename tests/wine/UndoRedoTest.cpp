/*
 * Checks undo and redo of channel moves and edits, driven by keys, the context menu, the arrow
 * buttons and direct calls on the session. Each test starts from ten rows freshly read from the
 * registry, takes snapshots of the list and the table behind it, and compares them after stepping
 * back and forth. The Save button is checked alongside, as it tells whether the current state
 * differs from the one last read or saved. A further Read serves to drop unsaved changes and start
 * again from what the registry holds.
 */
#include "tests/wine/MainWindowFixture.h"

#include <commctrl.h>

namespace {

using winetest::Click;
using winetest::DataFor;
using winetest::PumpMessages;
using winetest::TypeKeys;

class UndoRedoTest : public winetest::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // The channels must be in the registry before Read can load them into the table.
    Seed(10);
    Read();
  }

  // Names and data strings behind the rows, in row order, and the rows' own texts.
  struct Snapshot {
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> names;
    std::vector<std::string> data;
    bool operator==(const Snapshot&) const = default;
  };

  // Takes both the texts the list shows and the entries the table stores, so a change that reaches
  // only one of them makes two snapshots differ.
  Snapshot Take() const {
    Snapshot snapshot{Rows(), {}, {}};
    for (const channels::TChannelEntry& entry : table.Channels) {
      snapshot.names.push_back(entry.Name);
      snapshot.data.push_back(entry.Data);
    }
    return snapshot;
  }

  // The row's centre is in the list's client coordinates, while the simulated right click needs a
  // place on the screen.
  POINT RowOnScreen(int row) const {
    POINT point = RowCentre(row);
    ClientToScreen(main.CHlist.Handle(), &point);
    return point;
  }
};

TEST_F(UndoRedoTest, AltDownMovesAsAClickOnDownDoesAndAltUpOnTheFirstRowNothing) {
  const Snapshot read = Take();
  SelectRow(0);
  FocusList();
  TypeKeys({VK_MENU, VK_UP});
  EXPECT_EQ(read, Take());
  EXPECT_FALSE(main.SaveB.IsEnabled());

  TypeKeys({VK_MENU, VK_DOWN});
  const Snapshot byKey = Take();
  EXPECT_EQ(1, main.CHlist.SelectedRow());
  EXPECT_TRUE(main.SaveB.IsEnabled());

  // Nothing was saved, so reading again restores the original order and the click starts from the
  // same state as the key did.
  Read();
  SelectRow(0);
  MouseDown(main.downB);
  MouseUp(main.downB);
  EXPECT_EQ(Take(), byKey);
  EXPECT_EQ("Station 1", table.Channels[0].Name);
  EXPECT_EQ(DataFor(0), table.Channels[1].Data);
}

TEST_F(UndoRedoTest, MoveToBottomFromTheMenuEqualsSevenDownMoves) {
  SelectRow(2);
  // From row 2 to row 9, the last of ten, takes 9 - 2 = 7 moves.
  for (int move = 0; move < 7; ++move) {
    main.MoveChannelDown();
  }
  const Snapshot sevenMoves = Take();

  Read();
  // Typed keys go to the foreground window, so the main window must be in front for the letter to
  // reach its menu.
  SetForegroundWindow(main.Handle());
  winetest::RightClickThenType(RowOnScreen(2), {'B'});
  EXPECT_EQ(sevenMoves, Take());
  EXPECT_EQ(9, main.CHlist.SelectedRow());
  EXPECT_TRUE(main.SaveB.IsEnabled());

  main.Session().MoveToTop();
  EXPECT_EQ("Station 2", table.Channels[0].Name);
  EXPECT_EQ(0, main.CHlist.SelectedRow());
}

TEST_F(UndoRedoTest, UndoingEveryStepReturnsToWhatWasReadAndRedoingToTheEdits) {
  const Snapshot read = Take();
  std::vector<Snapshot> states = {read};

  SelectRow(3);
  // The press itself moves row 3 to 4 and the three ticks take it on to 7, yet the whole gesture
  // is undone by one Ctrl+Z.
  MouseDown(main.downB);  // one gesture: a press held for three more moves
  main.downtTimer();
  main.downtTimer();
  main.downtTimer();
  MouseUp(main.downB);
  states.push_back(Take());

  main.Session().MoveToTop();
  states.push_back(Take());

  SelectRow(4);
  main.Session().PropertiesConfirmed("Edited \xE9", {true, false});
  states.push_back(Take());

  SelectRow(8);
  MouseDown(main.upB);  // a double click is two presses, so two steps
  MouseUp(main.upB);
  MouseDown(main.upB, WM_LBUTTONDBLCLK);
  MouseUp(main.upB);
  states.push_back(Take());  // after both presses; the one between is checked below

  FocusList();
  // There are five states but five steps between them, not four, since the double click added two
  // and only its end was recorded. The first pass therefore undoes twice, and the others once.
  for (size_t step = states.size() - 1; step > 0; --step) {
    SCOPED_TRACE("undoing to step " + std::to_string(step - 1));
    TypeKeys({VK_CONTROL, 'Z'});
    if (step == states.size() - 1) {
      TypeKeys({VK_CONTROL, 'Z'});  // the second press of the double click first
    }
    EXPECT_EQ(states[step - 1], Take());
  }
  TypeKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(read, Take()) << "nothing is left to undo";
  EXPECT_FALSE(main.SaveB.IsEnabled()) << "the list is as it was read";

  for (size_t step = 1; step < states.size(); ++step) {
    SCOPED_TRACE("redoing step " + std::to_string(step));
    TypeKeys({VK_CONTROL, 'Y'});
    // The last state is again two steps away. Ctrl+Shift+Z takes the second one, which checks that
    // it redoes as Ctrl+Y does.
    if (step == states.size() - 1) {
      TypeKeys({VK_CONTROL, VK_SHIFT, 'Z'});
    }
    EXPECT_EQ(states[step], Take());
  }
  EXPECT_EQ(6, main.CHlist.SelectedRow()) << "row 8 moved up twice";
}

TEST_F(UndoRedoTest, SaveIsEnabledExactlyWhenUndoOrRedoLeavesTheStateLastReadOrSaved) {
  SelectRow(0);
  main.MoveChannelDown();
  FocusList();
  struct Step {
    std::vector<WORD> keys;
    bool saveEnabled;
  };
  const Step afterFirstMove[] = {
      {{VK_CONTROL, 'Z'}, false},  // back to what was read
      {{VK_CONTROL, 'Y'}, true},
  };
  for (const Step& step : afterFirstMove) {
    TypeKeys(step.keys);
    EXPECT_EQ(step.saveEnabled, main.SaveB.IsEnabled());
  }
  Click(main.SaveB.Handle());
  PumpMessages();
  main.MoveChannelDown();
  // The history now holds the read state, the saved state and one more move, with the list at the
  // last. The keys walk to saved, read, saved and the last move, so Save is off exactly at the
  // saved state.
  const Step afterSave[] = {
      {{VK_CONTROL, 'Z'}, false},  // back to what was saved
      {{VK_CONTROL, 'Z'}, true},   // what was read is no longer in the registry
      {{VK_CONTROL, 'Y'}, false},
      {{VK_CONTROL, 'Y'}, true},
  };
  for (const Step& step : afterSave) {
    TypeKeys(step.keys);
    EXPECT_EQ(step.saveEnabled, main.SaveB.IsEnabled());
  }
  // Goes back to the saved state, so that Exit has nothing to ask about and closes the window.
  TypeKeys({VK_CONTROL, 'Z'});
  ASSERT_FALSE(main.SaveB.IsEnabled());
  Click(main.ExitB.Handle());
  PumpMessages();
  EXPECT_TRUE(boxes.Seen().empty()) << "Exit asks only when something is unsaved";
  EXPECT_FALSE(IsWindow(main.Handle()));
}

TEST_F(UndoRedoTest, ASaveKeepsTheHistoryAndAReadClearsIt) {
  SelectRow(0);
  main.MoveChannelDown();
  Click(main.SaveB.Handle());
  PumpMessages();
  EXPECT_FALSE(main.SaveB.IsEnabled());
  main.Session().Undo();
  EXPECT_EQ("Station 0", table.Channels[0].Name);
  // The registry holds the moved order, so undoing past the save leaves something to save.
  EXPECT_TRUE(main.SaveB.IsEnabled());

  main.Session().Redo();
  Read();
  const Snapshot read = Take();
  // Had the history survived the read, this would swap the first two channels back and differ from
  // the snapshot.
  main.Session().Undo();
  EXPECT_EQ(read, Take());
  EXPECT_FALSE(main.SaveB.IsEnabled());
}

}  // namespace
