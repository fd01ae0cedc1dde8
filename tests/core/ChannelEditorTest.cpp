/*
 * Checks how an editor for a channel list moves, edits, sorts and reorders rows, and what it then
 * reports about the selection, changed rows, unsaved state and undo history. Tests that need no
 * registry build a ChannelTable, hand it to a ChannelEditor, which changes that table in place,
 * and compare rows, texts or raw data strings with what is expected. Longer sequences are word
 * scripts that Commands turns into editor calls. The store tests share a fixture whose in-memory
 * registry holds four channels, and make reads, writes or key access fail on purpose to see which
 * state survives.
 */
#include "channels/ChannelEditor.h"
#include "channels/Failure.h"
#include "tests/support/Checks.h"
#include "tests/support/MemoryKeyWatch.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/NumberedTable.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using channels::ChannelEditor;
using channels::ChannelTable;
using channels::EditShown;
using test_support::AsciiLowerCase;
using test_support::NumberedTable;

// The names behind the rows, in row order, joined by blanks.
std::string NamesOf(const ChannelEditor& editor) {
  std::string names;
  for (int row = 0; row < editor.RowCount(); ++row) {
    names += (row > 0 ? " " : "") + editor.RowEntry(row).Name;
  }
  return names;
}

// The rows the editor marks as changed, joined by blanks.
std::string ChangedRowsOf(const ChannelEditor& editor) {
  std::string rows;
  for (int row = 0; row < editor.RowCount(); ++row) {
    if (editor.IsRowChanged(row)) {
      rows += (rows.empty() ? "" : " ") + std::to_string(row);
    }
  }
  return rows;
}

// Runs commands written as words: "move 2 5", "edit 3 Name", "flags 3 off", "sort 1",
// "begin", "end", "undo", "redo". The last command's shown selection is kept.
class Commands {
 public:
  explicit Commands(ChannelEditor& editor) : editor_(editor) {}

  // Words are split at whitespace, so a name given to "edit" can be neither empty nor contain a
  // blank. An unknown command fails the test but does not stop the script; its arguments are then
  // read as commands and fail too.
  void Run(const std::string& script) {
    std::istringstream words(script);
    std::string command;
    while (words >> command) {
      if (command == "move") {
        int from = 0;
        int to = 0;
        words >> from >> to;
        Show(editor_.MoveRow(from, to));
      } else if (command == "edit" || command == "flags") {
        int row = 0;
        std::string value;
        words >> row >> value;
        // RowEntry's result is copied, altered and handed back whole, so the editor itself has to
        // notice when the new content equals the old: "edit 2 N2" and "flags 2 on" must come out
        // as no change.
        channels::TChannelEntry entry = editor_.RowEntry(row);
        if (command == "edit") {
          entry.Name = value;
        } else {
          // Both flags get the same value, so "on" writes digit 9 and "off" writes 0. The rows of
          // NumberedTable start with both flags set, which is why "flags 2 on" changes nothing.
          channels::WriteFlags(entry.Data, {value == "on", value == "on"});
        }
        Show(editor_.ReplaceEntry(row, entry));
      } else if (command == "sort") {
        int row = 0;
        words >> row;
        Show(editor_.SortByName(row, AsciiLowerCase));
      } else if (command == "begin") {
        // Opening or closing a gesture yields no EditShown, so the selection stays that of the
        // command before: "move 0 1 undo begin end" still expects 0, from the undo.
        editor_.BeginGesture();
      } else if (command == "end") {
        editor_.EndGesture();
      } else if (command == "undo") {
        Show(editor_.Undo());
      } else if (command == "redo") {
        Show(editor_.Redo());
      } else {
        ADD_FAILURE() << "no command " << command;
      }
    }
  }

  int Selection() const { return selection_; }

 private:
  // -2 is used because -1 already has a meaning in the editor's answers: a change after which no
  // row is selected.
  void Show(const EditShown& shown) { selection_ = shown.Changed() ? shown.selection : -2; }

  ChannelEditor& editor_;
  int selection_ = -2;  // -2: the last command changed nothing
};

TEST(ChannelEditorTest, CommandSequencesLeaveTheRowsTheSelectionAndTheSavedStateAsExpected) {
  struct Case {
    const char* script;
    const char* names;
    int selection;  // of the last command; -2 when it changed nothing
    bool unsaved;
    bool canUndo;
    bool canRedo;
  };
  // "move 4 1" takes row 4 out and puts it in at row 1, so N4 lands between N0 and N1 and the rows
  // between shift down by one. The selection follows the moved row to 1; undo selects 4, where it
  // came from, and redo selects 1 again. Sorting runs from the given row to the end: with b, N2,
  // B, N4, a in rows 1 to 5, "sort 1" gives a, b, B, N2, N4, while "sort 5" has a single row to
  // order and does nothing.
  const Case cases[] = {
      {"move 2 3", "N0 N1 N3 N2 N4 N5", 3, true, true, false},
      {"move 2 3 move 3 2", "N0 N1 N2 N3 N4 N5", 2, false, true, false},
      {"move 4 1", "N0 N4 N1 N2 N3 N5", 1, true, true, false},
      {"move 4 1 undo", "N0 N1 N2 N3 N4 N5", 4, false, false, true},
      {"move 4 1 undo redo", "N0 N4 N1 N2 N3 N5", 1, true, true, false},
      {"move 0 5", "N1 N2 N3 N4 N5 N0", 5, true, true, false},
      {"move 5 0", "N5 N0 N1 N2 N3 N4", 0, true, true, false},
      {"move 0 5 undo", "N0 N1 N2 N3 N4 N5", 0, false, false, true},
      {"move 0 0", "N0 N1 N2 N3 N4 N5", -2, false, false, false},
      {"move 3 3", "N0 N1 N2 N3 N4 N5", -2, false, false, false},
      {"move 5 6", "N0 N1 N2 N3 N4 N5", -2, false, false, false},
      {"move -1 0", "N0 N1 N2 N3 N4 N5", -2, false, false, false},
      {"edit 2 X", "N0 N1 X N3 N4 N5", 2, true, true, false},
      {"edit 2 X edit 2 N2", "N0 N1 N2 N3 N4 N5", 2, false, true, false},
      {"edit 2 N2", "N0 N1 N2 N3 N4 N5", -2, false, false, false},
      {"flags 2 off", "N0 N1 N2 N3 N4 N5", 2, true, true, false},
      {"flags 2 on", "N0 N1 N2 N3 N4 N5", -2, false, false, false},
      // A gesture is one step, undone to the row it started from.
      {"begin move 1 2 move 2 3 move 3 4 end", "N0 N2 N3 N4 N1 N5", 4, true, true, false},
      {"begin move 1 2 move 2 3 move 3 4 end undo", "N0 N1 N2 N3 N4 N5", 1, false, false, true},
      {"move 0 5 begin move 1 2 move 2 3 end undo undo", "N0 N1 N2 N3 N4 N5", 0, false, false,
       true},
      {"move 0 1 undo begin end", "N0 N1 N2 N3 N4 N5", 0, false, false, true},
      // Save's state follows the list also while a gesture is under way.
      {"begin move 1 2", "N0 N2 N1 N3 N4 N5", 2, true, true, false},
      {"begin move 1 2 move 2 1", "N0 N1 N2 N3 N4 N5", 1, false, true, false},
      // Undo and redo end the gesture under way: it is the step they take back, and it
      // leaves nothing to redo.
      {"move 0 1 begin move 3 4 undo", "N1 N0 N2 N3 N4 N5", 3, true, true, true},
      {"move 0 1 begin move 3 4 undo undo", "N0 N1 N2 N3 N4 N5", 0, false, false, true},
      {"move 0 1 undo begin move 3 4 redo", "N0 N1 N2 N4 N3 N5", -2, true, true, false},
      {"move 0 1 undo begin redo", "N1 N0 N2 N3 N4 N5", 1, true, true, false},
      // A gesture begun while another is open ends that one: two steps, never merged.
      {"begin move 2 1 begin move 1 2 end undo", "N0 N2 N1 N3 N4 N5", 1, true, true, true},
      {"begin move 2 1 begin move 1 2 end undo undo", "N0 N1 N2 N3 N4 N5", 2, false, false,
       true},
      // A move after undoing drops what could be redone.
      {"move 0 1 move 1 2 undo move 4 5", "N1 N0 N2 N3 N5 N4", 5, true, true, false},
      {"edit 1 b edit 3 B edit 5 a sort 1", "N0 a b B N2 N4", 1, true, true, false},
      {"edit 1 b edit 3 B edit 5 a sort 1 undo", "N0 b N2 B N4 a", 1, true, true, true},
      {"sort 0", "N0 N1 N2 N3 N4 N5", -2, false, false, false},
      {"edit 0 Z sort 0", "N1 N2 N3 N4 N5 Z", 0, true, true, false},
      {"edit 4 a sort 5", "N0 N1 N2 N3 a N5", -2, true, true, false},
      {"sort 6", "N0 N1 N2 N3 N4 N5", -2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each case gets a fresh table and editor, so no history leaks from one script into the next.
    // No channel is left out here, so row and channel numbers agree.
    ChannelTable table = NumberedTable(6);
    ChannelEditor editor(table);
    Commands commands(editor);
    commands.Run(c.script);
    EXPECT_EQ(c.names, NamesOf(editor));
    EXPECT_EQ(c.selection, commands.Selection());
    // Unsaved and CanUndo are checked apart because they answer different questions: after "move 2
    // 3 move 3 2" the content is back to the start, so nothing is unsaved, yet two steps can be
    // undone.
    EXPECT_EQ(c.unsaved, editor.IsUnsaved());
    EXPECT_EQ(c.canUndo, editor.CanUndo());
    EXPECT_EQ(c.canRedo, editor.CanRedo());
  }
}

TEST(ChannelEditorTest, NamesAndDataStringsTravelWhileRowsKeepTheirChannelNumbers) {
  // Leaving out channel 2 makes rows and channels differ: rows 0 to 4 stand for channels 0, 1, 3,
  // 4 and 5.
  ChannelTable table = NumberedTable(6, {2});
  ChannelEditor editor(table);
  EXPECT_EQ(4, editor.RowOfChannel(5));
  EXPECT_EQ(-1, editor.RowOfChannel(2)) << "channel 2 has no row";
  const channels::TChannelEntry moved = editor.RowEntry(1);

  const EditShown shown = editor.MoveRow(1, 3);  // rows 1 to 3 are channels 1, 3 and 4

  EXPECT_EQ(1, shown.rows.first);
  EXPECT_EQ(3, shown.rows.last);
  // Row 3 is channel 4, so the entry of channel 1 ends there, while N3 and N4 each go up one row,
  // to channels 1 and 3. Channel 2 lies between them by number but must be stepped over.
  EXPECT_EQ(moved, table.Channels[4]) << "name and data string together";
  EXPECT_EQ("N3", table.Channels[1].Name);
  EXPECT_EQ("N4", table.Channels[3].Name);
  EXPECT_EQ("N2", table.Channels[2].Name) << "a channel without a row stays where it is";
  // The numbers in the first column stay 0, 1, 3, 4, 5 after the move; what changes is which name
  // stands beside each.
  EXPECT_EQ("0\tN0\r\n1\tN3\r\n3\tN4\r\n4\tN1\r\n5\tN5\r\n", editor.ListText());
}

TEST(ChannelEditorTest, ChangedRowsAreThoseWhoseChannelHoldsOtherContentThanWasRead) {
  ChannelTable table = NumberedTable(8);
  ChannelEditor editor(table);
  Commands commands(editor);
  struct Step {
    const char* script;
    const char* changed;
  };
  // The steps run one after another on the same editor, so their order matters. "move 5 2" cancels
  // "move 2 5" and leaves row 7 marked; the next undo takes that back and marks rows 2 to 5 again.
  // Turning the flags of row 0 off and on leaves no mark, since content is compared and not the
  // number of steps taken.
  const Step steps[] = {
      {"move 2 5", "2 3 4 5"},
      {"edit 7 X", "2 3 4 5 7"},
      {"move 5 2", "7"},
      {"undo", "2 3 4 5 7"},
      {"undo undo", ""},
      {"flags 0 off", "0"},
      {"flags 0 on", ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.script);
    commands.Run(step.script);
    EXPECT_EQ(step.changed, ChangedRowsOf(editor));
  }

  ChannelTable twins = NumberedTable(3);
  // Channels 1 and 2 hold equal entries, so after the move each channel still holds what was read.
  // A mark based on where an entry came from would wrongly show both rows.
  twins.Channels[2] = twins.Channels[1];
  ChannelEditor same(twins);
  same.MoveRow(1, 2);
  EXPECT_EQ("", ChangedRowsOf(same)) << "two equal channels exchanged change nothing";
  EXPECT_FALSE(same.IsUnsaved());
}

TEST(ChannelEditorTest, SortingOrdersTheRunByNameKeepingEqualNamesInTheirOrder) {
  ChannelTable table = NumberedTable(7);
  // Row 0 lies before the sorted run and must stay first although "Keep" would sort after "arte".
  // ARD and ard, and zdf and Zdf, are equal once lower-cased, so each pair has to keep its order:
  // ARD from row 2 stays ahead of ard from row 4.
  const char* const names[] = {"Keep", "zdf", "ARD", "arte", "ard", "Zdf", "3sat"};
  for (int channel = 0; channel < 7; ++channel) {
    table.Channels[static_cast<size_t>(channel)].Name = names[channel];
  }
  ChannelEditor editor(table);
  const std::string before = NamesOf(editor);
  const std::string data3 = editor.RowEntry(3).Data;

  const EditShown shown = editor.SortByName(1, AsciiLowerCase);

  EXPECT_EQ("Keep 3sat ARD ard arte zdf Zdf", NamesOf(editor));
  EXPECT_EQ(1, shown.rows.first);
  EXPECT_EQ(6, shown.rows.last);
  // The selection is the row the sort starts at; it does not follow zdf, which stood in row 1 and
  // went to row 5.
  EXPECT_EQ(1, shown.selection);
  EXPECT_EQ(data3, editor.RowEntry(4).Data) << "arte took its data string along";
  EXPECT_FALSE(editor.SortByName(1, AsciiLowerCase).Changed()) << "sorted already";
  // One undo is enough to restore the old order, because the second sort found nothing to do and
  // added no step.
  editor.Undo();
  EXPECT_EQ(before, NamesOf(editor));
  EXPECT_FALSE(editor.IsUnsaved());
}

TEST(ChannelEditorTest, CopiedListKeepsEachChannelOnOneLineWithBlanksForTabsAndLineEnds) {
  struct Case {
    std::string name;
    std::string line;
  };
  // Tabs and line ends are replaced one for one, so a carriage return with a line feed becomes two
  // blanks. A zero byte is kept, and the lengths 3 and 7 are given because a plain literal would
  // end at it.
  const Case cases[] = {
      {"ARD", "7\tARD\r\n"},
      {"", "7\t\r\n"},
      {"a\tb", "7\ta b\r\n"},
      {"a\r\nb", "7\ta  b\r\n"},
      {"\ra\n", "7\t a \r\n"},
      {std::string("a\0b", 3), std::string("7\ta\0b\r\n", 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Channels 0 to 6 are left out, so channel 7 is the single row and the whole text is one line.
    ChannelTable table = NumberedTable(8, {0, 1, 2, 3, 4, 5, 6});
    table.Channels[7].Name = c.name;
    const ChannelEditor editor(table);
    EXPECT_EQ(c.line, editor.ListText());
  }
}

TEST(ChannelEditorTest, AnOrderOfTheWholeListIsOneStepAndTheSelectionFollowsItsChannel) {
  ChannelTable table = NumberedTable(6, {2});
  ChannelEditor editor(table);
  const std::string data4 = editor.RowEntry(4).Data;

  // Each place in the order names the old row that goes there: new row 0 takes old row 4, which is
  // N5, since channel 2 has no row. The selected old row 3 is found at place 2, which becomes the
  // new selection.
  const EditShown shown = editor.ApplyOrder({4, 0, 3, 1, 2}, 3);

  EXPECT_EQ("N5 N0 N4 N1 N3", NamesOf(editor));
  EXPECT_EQ(data4, editor.RowEntry(0).Data) << "data strings travel with their names";
  EXPECT_EQ(0, shown.rows.first);
  EXPECT_EQ(4, shown.rows.last);
  EXPECT_EQ(2, shown.selection) << "N4 went from row 3 to row 2";
  EXPECT_EQ(-1, editor.ApplyOrder({1, 0, 2, 3, 4}, -1).selection) << "nothing was selected";
  editor.Undo();
  // The first undo took back the order applied without a selection. This one takes back the first
  // order and returns the row that was selected before it.
  EXPECT_EQ(3, editor.Undo().selection);
  EXPECT_EQ("N0 N1 N3 N4 N5", NamesOf(editor));
  EXPECT_FALSE(editor.IsUnsaved());
  EXPECT_FALSE(editor.CanUndo()) << "each order was one step";
  EXPECT_FALSE(editor.ApplyOrder({0, 1, 2, 3, 4}, 1).Changed()) << "an order that keeps all";
  EXPECT_FALSE(editor.CanUndo());
  // An order has to name each row exactly once. The four wrong ones are too short, name row 3
  // twice, name a row past the end and name a negative row; each must be refused before any entry
  // has moved.
  for (const std::vector<int>& wrong : {std::vector<int>{0, 1, 2, 3}, {0, 1, 2, 3, 3},
                                        {0, 1, 2, 3, 5}, {0, 1, 2, 3, -1}}) {
    EXPECT_THROW(editor.ApplyOrder(wrong, 0), channels::Failure);
  }
  EXPECT_EQ("N0 N1 N3 N4 N5", NamesOf(editor));
}

// A table whose row i has the flags digit digits[i], or for "_" a data string too short to
// hold one.
ChannelTable TableWithDigits(const std::string& digits) {
  ChannelTable table = NumberedTable(static_cast<int>(digits.size()));
  for (std::size_t channel = 0; channel < digits.size(); ++channel) {
    std::string& data = table.Channels[channel].Data;
    if (digits[channel] == '_') {
      // Cutting the string to FlagsOffset bytes leaves its last byte just before the flags digit,
      // the longest string that still has no flags.
      data.resize(channels::FlagsOffset);
    } else {
      data[channels::FlagsOffset] = digits[channel];
    }
  }
  return table;
}

// The data strings the rows would hold with the flags digits given, every other byte as read.
std::vector<std::string> DataWithDigits(const ChannelTable& read, const std::string& digits) {
  // Rows are used directly as channel numbers, so this fits tables in which every channel has a
  // row. The table passed must be a copy taken before editing, since the editor changes its own
  // table in place.
  std::vector<std::string> data;
  for (std::size_t row = 0; row < digits.size(); ++row) {
    data.push_back(read.Channels[row].Data);
    // For "_" the string is left alone: it is already too short in the table read, and writing at
    // FlagsOffset would go past its end.
    if (digits[row] != '_') {
      data.back()[channels::FlagsOffset] = digits[row];
    }
  }
  return data;
}

// The data strings as the editor's rows give them, in row order, to be compared whole with
// DataWithDigits so that a change to any other byte shows up too.
std::vector<std::string> DataOf(const ChannelEditor& editor) {
  std::vector<std::string> data;
  for (int row = 0; row < editor.RowCount(); ++row) {
    data.push_back(editor.RowEntry(row).Data);
  }
  return data;
}

TEST(ChannelEditorTest, AFlagTurnedOverGetsTheDigitConfirmedPropertiesWriteAndIsOneStep) {
  // The listed flag is bit 1 of the digit and the preview flag bit 8. From '3', which is 2 + 1,
  // turning listed over clears bit 1 and drops bit 2, giving '0'; turning preview over keeps bit 1
  // and adds 8, giving '9'.
  struct Case {
    char digit;
    char listedTurned;
    char previewTurned;
  };
  // Bits 2 and 4 go, as when the properties are confirmed; a character that is no digit
  // counts as "0".
  const Case cases[] = {{'0', '1', '8'}, {'1', '0', '9'}, {'2', '1', '8'}, {'3', '0', '9'},
                        {'4', '1', '8'}, {'5', '0', '9'}, {'6', '1', '8'}, {'7', '0', '9'},
                        {'8', '9', '0'}, {'9', '8', '1'}, {'A', '1', '8'}, {' ', '1', '8'}};
  for (const Case& c : cases) {
    for (const channels::Flag flag : {channels::Flag::Listed, channels::Flag::Preview}) {
      const bool listed = flag == channels::Flag::Listed;
      SCOPED_TRACE(std::string("digit '") + c.digit + "', " + (listed ? "listed" : "preview"));
      // The row under test stands between two rows with digit 9, so that a change spilling over to
      // a neighbour would be noticed.
      const std::string before = std::string("9") + c.digit + "9";
      ChannelTable table = TableWithDigits(before);
      // Copied before the editor exists, because edits go straight into table and the original
      // bytes are needed for comparison.
      const ChannelTable read = table;
      ChannelEditor editor(table);

      const EditShown shown = editor.TurnFlagOver(1, flag);

      const std::string after = std::string("9") + (listed ? c.listedTurned : c.previewTurned) + "9";
      EXPECT_EQ(DataWithDigits(read, after), DataOf(editor)) << "only the flags digit changed";
      EXPECT_EQ(1, shown.rows.first);
      EXPECT_EQ(1, shown.rows.last);
      EXPECT_EQ(1, shown.selection);
      EXPECT_EQ("1", ChangedRowsOf(editor));
      EXPECT_TRUE(editor.IsUnsaved());
      EXPECT_EQ(1, editor.Undo().selection);
      // Undo has to bring back the original character, even one such as 'A' or '2' that turning a
      // flag over twice could not restore.
      EXPECT_EQ(read.Channels, table.Channels) << "undone byte for byte";
      EXPECT_EQ("", ChangedRowsOf(editor));
      EXPECT_FALSE(editor.IsUnsaved());
      EXPECT_FALSE(editor.CanUndo()) << "one step";
      editor.Redo();
      EXPECT_EQ(DataWithDigits(read, after), DataOf(editor));
      EXPECT_TRUE(editor.IsUnsaved());
    }
  }

  ChannelTable table = TableWithDigits("9_9");
  const ChannelTable read = table;
  ChannelEditor editor(table);
  for (const channels::Flag flag : {channels::Flag::Listed, channels::Flag::Preview}) {
    // Row 1 has no byte at the flags offset. Turning a flag over there must neither lengthen the
    // string nor add a step, and the same goes for row 3, just past the end.
    EXPECT_FALSE(editor.TurnFlagOver(1, flag).Changed()) << "a data string without flags";
  }
  EXPECT_FALSE(editor.TurnFlagOver(3, channels::Flag::Listed).Changed()) << "no such row";
  EXPECT_EQ(read.Channels, table.Channels);
  EXPECT_FALSE(editor.CanUndo());
}

TEST(ChannelEditorTest, AFlagTurnedOverTwiceIsTwoStepsAndLeavesTheDigitAsConfirmingWritesIt) {
  ChannelTable table = TableWithDigits("737");
  const ChannelTable read = table;
  ChannelEditor editor(table);
  editor.TurnFlagOver(1, channels::Flag::Listed);
  editor.TurnFlagOver(1, channels::Flag::Listed);
  EXPECT_EQ(DataWithDigits(read, "717"), DataOf(editor)) << "the 3 went to 0 and back to 1";
  EXPECT_TRUE(editor.IsUnsaved());
  editor.TurnFlagOver(1, channels::Flag::Preview);
  editor.TurnFlagOver(1, channels::Flag::Preview);
  // The middle digit went 3, 0, 1, 9, 1 over four steps. Three undos lead back through 9 and 1 to
  // 0, and the fourth restores the 3 with the bit that the first step had dropped.
  editor.Undo();
  editor.Undo();
  editor.Undo();
  EXPECT_EQ(DataWithDigits(read, "707"), DataOf(editor));
  editor.Undo();
  EXPECT_EQ(read.Channels, table.Channels);
  EXPECT_FALSE(editor.CanUndo());
}

TEST(ChannelEditorTest, FlagsFromARowSetClearOrKeepEachFlagOfTheRestOfTheListInOneStep) {
  using channels::FlagChoice;
  const FlagChoice keep = FlagChoice::Keep;
  const FlagChoice set = FlagChoice::Set;
  const FlagChoice clear = FlagChoice::Clear;
  struct Case {
    const char* name;
    std::string digits;
    int firstRow;
    channels::FlagsChoice choice;  // preview, listed
    std::string after;
    const char* changed;  // the rows shown again and marked, "" for no step
  };
  // Flags digits are rewritten just where a flag really changes. With listed set over "0372", the
  // 3 and the 7 already have bit 1 and keep their other bits, while 0 becomes 1 and 2 becomes 1,
  // losing bit 2. Strings without flags are passed over, and a range in which nothing changes
  // makes no step.
  const Case cases[] = {
      {"listed cleared from row 2", "9191_81", 2, {keep, clear}, "9180_80", "2 3 6"},
      {"both set over the whole list", "03A9_", 0, {set, set}, "9999_", "0 1 2"},
      {"both cleared over the whole list", "9713", 0, {clear, clear}, "0000", "0 1 2 3"},
      {"a flag set keeps the digits of channels that have it", "0372", 0, {keep, set}, "1371",
       "0 3"},
      {"the rows between the first and last changed keep theirs", "89998", 0, {keep, clear},
       "88888", "1 2 3"},
      {"a range of one channel, the last", "0000", 3, {set, set}, "0009", "3"},
      {"a range of the whole list that has the flags already", "9999", 0, {set, set}, "9999", ""},
      {"both flags in the third state", "0379", 0, {keep, keep}, "0379", ""},
      {"only channels without flags", "9__", 1, {clear, clear}, "9__", ""},
      {"a row past the list", "0000", 4, {set, set}, "0000", ""},
      {"no row", "0000", -1, {set, set}, "0000", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChannelTable table = TableWithDigits(c.digits);
    const ChannelTable read = table;
    ChannelEditor editor(table);

    const EditShown shown = editor.SetFlagsFromRow(c.firstRow, c.choice);

    EXPECT_EQ(DataWithDigits(read, c.after), DataOf(editor));
    EXPECT_EQ(c.changed, ChangedRowsOf(editor));
    const bool step = std::string(c.changed) != "";
    // An assertion that ends the test on failure, because the checks below read the rows shown and
    // undo a step, which makes sense only if there was one.
    ASSERT_EQ(step, shown.Changed());
    ASSERT_EQ(step, editor.CanUndo());
    if (!step) {
      continue;
    }
    const std::string changed = c.changed;
    // The first and last row are cut out of the expected text: "2 3 6" gives 2 and 6. For a single
    // row such as "3" no blank is found; the first cut then takes the whole text, and the second
    // starts at npos + 1, which wraps to 0, and takes it whole too.
    EXPECT_EQ(changed.substr(0, changed.find(' ')), std::to_string(shown.rows.first));
    EXPECT_EQ(changed.substr(changed.rfind(' ') + 1), std::to_string(shown.rows.last));
    // The selection may lie outside the rows shown: for "89998" from row 0, rows 1 to 3 change but
    // row 0 is selected.
    EXPECT_EQ(c.firstRow, shown.selection) << "the row the range starts at stays selected";
    EXPECT_EQ(c.firstRow, editor.Undo().selection);
    EXPECT_EQ(read.Channels, table.Channels) << "undone byte for byte";
    EXPECT_EQ("", ChangedRowsOf(editor));
    EXPECT_FALSE(editor.IsUnsaved());
    EXPECT_FALSE(editor.CanUndo()) << "one step";
    EXPECT_EQ(c.firstRow, editor.Redo().selection);
    EXPECT_EQ(DataWithDigits(read, c.after), DataOf(editor));
    EXPECT_EQ(c.changed, ChangedRowsOf(editor));
  }
}

TEST(ChannelEditorTest, TheFlagsFromARowAreSetWhereAllHaveThemClearWhereNoneAndMixedElse) {
  using channels::FlagChoice;
  struct Case {
    std::string digits;
    int firstRow;
    bool any;
    FlagChoice preview;
    FlagChoice listed;
  };
  // Rows before the first and rows without flags have no say. "0891" from row 2 looks at 9 and 1:
  // both are listed, so Set, but just one has preview, so Keep. 'A' counts as neither flag, so
  // "_A_" gives Clear for both.
  const Case cases[] = {
      {"9999", 0, true, FlagChoice::Set, FlagChoice::Set},
      {"0260", 0, true, FlagChoice::Clear, FlagChoice::Clear},
      {"9180", 0, true, FlagChoice::Keep, FlagChoice::Keep},
      {"0891", 2, true, FlagChoice::Keep, FlagChoice::Set},
      {"0819", 3, true, FlagChoice::Set, FlagChoice::Set},
      {"3_9", 0, true, FlagChoice::Keep, FlagChoice::Set},
      {"_A_", 0, true, FlagChoice::Clear, FlagChoice::Clear},
      {"9__", 1, false, FlagChoice::Keep, FlagChoice::Keep},
      {"99", 2, false, FlagChoice::Keep, FlagChoice::Keep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits + " from row " + std::to_string(c.firstRow));
    ChannelTable table = TableWithDigits(c.digits);
    const ChannelEditor editor(table);
    const std::optional<channels::FlagsChoice> shown = editor.FlagsFromRow(c.firstRow);
    ASSERT_EQ(c.any, shown.has_value());
    // Where no row in the range has flags there is no value to look into; the Keep entries in
    // those cases are fillers that are not compared.
    if (c.any) {
      EXPECT_EQ(c.preview, shown->preview);
      EXPECT_EQ(c.listed, shown->listed);
    }
  }
}

TEST(ChannelEditorTest, ARowIsUnlistedWhenItsFlagsDigitSaysSo) {
  ChannelTable table = TableWithDigits("0193A8_");
  const ChannelEditor editor(table);
  std::string unlisted;
  // The loop starts one row before the list and ends one past it, so the first and last characters
  // of the result stand for rows that do not exist, and row 0 is the second character.
  for (int row = -1; row <= editor.RowCount(); ++row) {
    unlisted += editor.IsRowUnlisted(row) ? 'u' : '-';
  }
  EXPECT_EQ("-u---uu--", unlisted) << "not for a data string without flags, nor outside the list";
}

// Reads and saves through the in-memory registry, with the window the store speaks to.
class ChannelEditorStoreTest : public testing::Test {
 protected:
  // Lays out a list as the editor expects it: one key per channel with its name under "Channel
  // Name" and its data string under a value named by the channel's own number. "Channel Range"
  // holds the highest channel number, 3, as a little-endian Dword, which makes four channels.
  ChannelEditorStoreTest() {
    for (int channel = 0; channel < 4; ++channel) {
      const std::string key = Channel(channel);
      registry.AddKey(key);
      registry.SetRaw(key, "Channel Name", Sz("Name " + std::to_string(channel)));
      registry.SetRaw(key, std::to_string(channel), Sz("data " + std::to_string(channel)));
    }
    registry.SetRaw(Tuner, "Channel Range", {channels::ValueType::Dword, {3, 0, 0, 0}});
  }

  // The bytes of a registry string, with the closing zero that such strings are stored with.
  static test_support::StoredValue Sz(const std::string& text) {
    std::vector<unsigned char> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return {channels::ValueType::String, bytes};
  }

  static std::string Channel(int channel) { return Tuner + "\\" + std::to_string(channel); }

  // Path is looked up at each call, so a test points the next read or save elsewhere by assigning
  // it. A failure comes back as its text, or as "no failure".
  std::string Read() {
    return test_support::FailureIn(editor.Read({registry, registry.Root()}, path, window).failure);
  }
  std::string Save() {
    return test_support::FailureIn(editor.Save({registry, registry.Root()}, path, window).failure);
  }

  inline static const std::string Tuner = "SOFTWARE\\Tuner";
  test_support::MemoryRegistry registry;
  test_support::RecordingWindow window;
  // The path in the window's path box.
  std::string path = Tuner;
  ChannelTable table;
  // Members are constructed in the order they are declared, so table has to stand before the
  // editor that works on it.
  ChannelEditor editor{table};
};

TEST_F(ChannelEditorStoreTest, TheSavedStateIsWhatTheLastReadOrCompleteSaveLeftInTheRegistry) {
  ASSERT_EQ("no failure", Read());
  EXPECT_FALSE(editor.IsUnsaved());
  editor.MoveRow(0, 1);
  ASSERT_EQ("no failure", Save());
  EXPECT_FALSE(editor.IsUnsaved());
  EXPECT_EQ("", ChangedRowsOf(editor)) << "the marks go with a save";
  editor.MoveRow(2, 3);
  editor.Undo();
  EXPECT_FALSE(editor.IsUnsaved()) << "back to what was saved";
  // Saving does not clear the history, so undo can go behind the save. The list is then the one
  // first read, which the registry no longer holds.
  editor.Undo();
  EXPECT_TRUE(editor.IsUnsaved()) << "what was read is no longer in the registry";
  EXPECT_EQ("0 1", ChangedRowsOf(editor));

  // Redo returns to the saved order and the move makes the list unsaved again, so the read has
  // both a change to discard and a history to empty.
  editor.Redo();
  editor.MoveRow(3, 2);
  ASSERT_EQ("no failure", Read());
  EXPECT_FALSE(editor.IsUnsaved());
  EXPECT_FALSE(editor.CanUndo()) << "a read starts the history afresh";
  EXPECT_EQ("Name 1 Name 0 Name 2 Name 3", NamesOf(editor));
}

TEST_F(ChannelEditorStoreTest, ASaveThatDidNotWriteEveryChannelLeavesTheListUnsaved) {
  struct Case {
    const char* how;
    bool keyDenied;
    const char* failure;
  };
  const Case cases[] = {
      {"a value that cannot be written", false, "Failed to set data for 'Channel Name'"},
      {"a key that cannot be opened", true, "no failure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_EQ("no failure", Read());
    editor.MoveRow(0, 1);
    if (c.keyDenied) {
      // The move touches channels 0 and 1, yet a fault in channel 2 spoils the save, so unchanged
      // channels are written too. A denied key is not reported as a failure, which means the
      // unsaved state cannot be derived from the failure text alone.
      registry.DenyAccess(Channel(2));
    } else {
      registry.FailWrite(Channel(2), "Channel Name");
    }
    EXPECT_EQ(c.failure, Save());
    registry.ClearFaults();
    EXPECT_TRUE(editor.IsUnsaved());
    editor.Undo();
    EXPECT_TRUE(editor.IsUnsaved()) << "the registry holds neither list";
    EXPECT_EQ("", ChangedRowsOf(editor)) << "the rows compare with what was read";
    // Saving after the undo puts the original order back into the registry, so the next case
    // starts from the same list.
    ASSERT_EQ("no failure", Save());
    EXPECT_FALSE(editor.IsUnsaved());
  }
}

TEST_F(ChannelEditorStoreTest, AReadThatStopsPartWayKeepsSaveAsItWasAndOneThatFindsNoKeyAll) {
  ASSERT_EQ("no failure", Read());
  editor.MoveRow(0, 1);
  path = "SOFTWARE\\Nothing";
  // A missing key is not reported as a failure here. The list, its unsaved state and its history
  // must all stay, unlike with a read that stops after it has begun.
  EXPECT_EQ("no failure", Read());
  EXPECT_TRUE(editor.IsUnsaved());
  EXPECT_TRUE(editor.CanUndo()) << "the list was not touched";

  path = Tuner;
  for (const bool unsavedBefore : {true, false}) {
    SCOPED_TRACE(unsavedBefore ? "unsaved before" : "saved before");
    ASSERT_EQ("no failure", Read());
    if (unsavedBefore) {
      editor.MoveRow(0, 1);
    }
    registry.FailDataRead(Channel(2), "2");
    EXPECT_EQ("Failed to get data for '2'", Read());
    registry.ClearFaults();
    EXPECT_EQ(unsavedBefore, editor.IsUnsaved());
    // Channels 0 and 1 were read before the fault in channel 2 stopped the read, and the list
    // keeps just those. The history is emptied because its steps refer to rows that may be gone.
    EXPECT_EQ(2, editor.RowCount());
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ("", ChangedRowsOf(editor));
  }
}

TEST_F(ChannelEditorStoreTest, AReadOrASaveEndsTheGestureUnderWayAsAStepOfItsOwn) {
  ASSERT_EQ("no failure", Read());
  editor.BeginGesture();
  editor.MoveRow(0, 1);
  editor.MoveRow(1, 2);
  ASSERT_EQ("no failure", Save());
  EXPECT_FALSE(editor.InGesture());
  EXPECT_FALSE(editor.IsUnsaved());
  editor.MoveRow(2, 3);
  EXPECT_TRUE(editor.IsUnsaved()) << "a move after the save is a step of its own";
  editor.Undo();
  EXPECT_FALSE(editor.IsUnsaved());
  // The save closed the gesture, so the two moves before it form one step that started at row 0,
  // and the move from row 2 to 3 did not join them.
  EXPECT_EQ(0, editor.Undo().selection) << "the gesture came back whole";

  editor.BeginGesture();
  editor.MoveRow(3, 2);
  path = "SOFTWARE\\Nothing";
  // Even a read that finds no key ends the gesture, while the moved row stays and can still be
  // undone.
  Read();
  EXPECT_FALSE(editor.InGesture());
  EXPECT_EQ(3, editor.Undo().selection);
}

// A list the editor read or saved is watched, however the read or the save ended; its own
// writes are no change by another program.
TEST_F(ChannelEditorStoreTest, EachReadAndSaveWatchesItsListAlsoWhenAFailureStoppedIt) {
  test_support::MemoryKeyWatch keyWatch(registry);
  // The watch is built on keyWatch and the editor on the watch, so they are declared in that order
  // and destroyed in reverse. This test uses its own table and editor, as the fixture's editor has
  // no watch.
  channels::ListWatch watch(keyWatch, registry.Root());
  ChannelTable watchedTable;
  ChannelEditor watched(watchedTable, &watch);
  const auto changeElsewhere = [this] { registry.SetRaw(Channel(1), "Channel Name", Sz("X")); };
  const auto read = [&] {
    return test_support::FailureIn(watched.Read({registry, registry.Root()}, path, window).failure);
  };
  const auto save = [&] {
    return test_support::FailureIn(watched.Save({registry, registry.Root()}, path, window).failure);
  };

  changeElsewhere();
  EXPECT_FALSE(watched.ChangedElsewhere(Tuner)) << "never read";
  ASSERT_EQ("no failure", read());
  EXPECT_FALSE(watched.ChangedElsewhere(Tuner));
  // The list was read with the name "X" already in place, so this writes an equal value. It still
  // counts as a change elsewhere: the write is what matters, not the content.
  changeElsewhere();
  EXPECT_TRUE(watched.ChangedElsewhere(Tuner));
  EXPECT_FALSE(watched.ChangedElsewhere("SOFTWARE\\Other")) << "another path";
  ASSERT_EQ("no failure", save());
  EXPECT_FALSE(watched.ChangedElsewhere(Tuner)) << "the editor's own save";

  registry.FailWrite(Channel(2), "2");
  EXPECT_EQ("Failed to set data for '2'", save());
  registry.ClearFaults();
  // The save had written some channels before it failed, so the watch has to be renewed after a
  // failure as well, or the editor would report its own writes.
  EXPECT_FALSE(watched.ChangedElsewhere(Tuner)) << "a save that failed wrote too";

  path = "SOFTWARE\\Denied";
  registry.DenyAccess("SOFTWARE\\Denied");
  save();
  registry.ClearFaults();
  path = Tuner;
  changeElsewhere();
  // The save to the denied path must not move the watch away from the list last read or saved, so
  // a change there is still noticed.
  EXPECT_TRUE(watched.ChangedElsewhere(Tuner)) << "a save elsewhere that created nothing";
  EXPECT_FALSE(watched.ChangedElsewhere("SOFTWARE\\Denied"));

  registry.FailDataRead(Channel(2), "2");
  EXPECT_EQ("Failed to get data for '2'", read());
  registry.ClearFaults();
  // The read that failed began after the change, so the change is no longer news; the watch starts
  // anew from that read.
  EXPECT_FALSE(watched.ChangedElsewhere(Tuner)) << "read again";
  changeElsewhere();
  EXPECT_TRUE(watched.ChangedElsewhere(Tuner)) << "a read that stopped watches what it read";
}

}  // namespace
