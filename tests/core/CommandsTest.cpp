// The command table: which commands it enables in which state of the list, and which keys
// run which command where the focus is, and how the menu names a key. The window tests with
// real input show that the menu and the keys take what the table says.
#include "channels/Commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace channels;

// A command as the user sees it: its menu item, or its button.
std::string Label(const Command& command) {
  // These six commands get a fixed word here instead of their menuText, so the expected strings
  // below can name them plainly. Any other command shows its menuText with the ampersand left in,
  // which is why the tests spell "&Undo" and "Pre&view".
  switch (command.id) {
    case ReadCommand:
      return "Read";
    case SaveCommand:
      return "Save";
    case ExitCommand:
      return "Exit";
    case AboutCommand:
      return "About";
    case FindNextCommand:
      return "Find next";
    case FindPreviousCommand:
      return "Find previous";
    default:
      return command.menuText;
  }
}

// Joins the labels in the order Commands() yields them, so comparing with one string checks the
// order of the table as well as the set of enabled commands. Moving a row of the table breaks the
// expected texts here even when the same commands stay enabled.
std::string EnabledIn(const CommandState& state) {
  std::string enabled;
  for (const Command& command : Commands()) {
    if (IsCommandEnabled(command, state)) {
      // The separator is chosen while the string is still without the new label, so the first
      // label gets none and nothing trails after the last.
      enabled += (enabled.empty() ? "" : ", ") + Label(command);
    }
  }
  return enabled;
}

// Each case fixes one state and lists every command enabled in it, so a command that is wrongly
// enabled fails the test just as a missing one does. A new command in the table has to be added to
// the strings of the states that enable it.
TEST(CommandTableTest, EachCommandIsEnabledExactlyInTheStatesWhereItCanDoSomething) {
  // The buttons that always work, and the commands on the whole list.
  const std::string buttons = "Read, Exit, About";
  // These six need rows but no selection: they are expected in every case but the empty list, also
  // when the selected row is -1 or past the end.
  const std::string listWide =
      "&Copy list, Paste &order, Read &in this order, &Find..., Find next, Find previous";
  const std::string range = "Flags from &here down...";
  struct Case {
    const char* name;
    // selected row, rows, unsaved, can undo, can redo, the selected channel has flags
    CommandState state;
    std::string enabled;
  };
  // Rows count from 0, so of 5 rows 4 is the last and 5 is already past them. The first row has no
  // "Move to &top", the last has neither "Move to &bottom" nor the sort from here down, and the
  // only row lacks all three. The flag items need both a selected row within the list and a
  // channel with flags: {5, 5, ..., true} and the last case have the flags but no such row, so
  // neither item is expected. Where the sixth value is left out, it keeps its default.
  const std::vector<Case> cases = {
      {"Empty list", {-1, 0, false, false, false}, buttons},
      {"Rows, none selected", {-1, 5, false, false, false}, buttons + ", " + listWide},
      {"First row", {0, 5, false, false, false},
       buttons + ", Move to &bottom, &Move to..., &Sort by name from here down, " +
           "&Properties..., " + range + ", " + listWide},
      {"Middle row", {2, 5, false, false, false},
       buttons + ", Move to &top, Move to &bottom, &Move to..., " +
           "&Sort by name from here down, &Properties..., " + range + ", " + listWide},
      {"Last row", {4, 5, false, false, false},
       buttons + ", Move to &top, &Move to..., &Properties..., " + range + ", " + listWide},
      {"Only row", {0, 1, false, false, false},
       buttons + ", &Move to..., &Properties..., " + range + ", " + listWide},
      {"Last row, with flags", {4, 5, false, false, false, true},
       buttons + ", Move to &top, &Move to..., &Properties..., &Listed, Pre&view, " + range +
           ", " + listWide},
      {"Selection past the rows", {5, 5, false, false, false, true}, buttons + ", " + listWide},
      {"Unsaved, with undo and redo", {-1, 5, true, true, true},
       "Read, Save, Exit, About, &Undo, &Redo, " + listWide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EnabledIn(c.state), c.enabled);
  }
}

// Goes through the four combinations of the two flags. The labels of all checked commands are
// collected, so a check mark on any other command would show up in the string.
TEST(CommandTableTest, TheFlagItemsAreCheckedAsTheSelectedChannelsFlagsAreAndNoOtherIs) {
  struct Case {
    bool preview;
    bool listed;
    const char* checked;
  };
  // "&Listed" comes before "Pre&view" when both are checked, because the string follows the order
  // of the table and not that of the fields in the case.
  const Case cases[] = {{false, false, ""},
                        {true, false, "Pre&view"},
                        {false, true, "&Listed"},
                        {true, true, "&Listed, Pre&view"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checked);
    // Row 1 of 5 with everything that can be switched on switched on, so that a command checked
    // merely for being enabled would be caught.
    CommandState state = {1, 5, true, true, true, true};
    state.selectedPreview = c.preview;
    state.selectedListed = c.listed;
    std::string checked;
    for (const Command& command : Commands()) {
      if (IsCommandChecked(command, state)) {
        checked += (checked.empty() ? "" : ", ") + Label(command);
      }
    }
    EXPECT_EQ(c.checked, checked);
  }
}

// The command a key runs with the focus in a place, or 0.
unsigned CommandOfKey(KeyPlace place, std::uint8_t modifiers, std::uint16_t code) {
  // Walks the table from the start and returns the first match, so if two commands had the same
  // key in the same place, the earlier one would win here.
  for (const Command& command : Commands()) {
    for (const CommandKey& key : command.keys) {
      // The modifiers must be equal, not just contained: Ctrl+Shift+Z must not match an entry for
      // Ctrl+Z. The places are a set of bits, so one entry can serve several places and any shared
      // bit is enough. An entry with key 0 never matches, even when the code asked for is 0.
      if (key.key == code && key.key != 0 && key.modifiers == modifiers &&
          (key.places & place) != 0) {
        return command.id;
      }
    }
  }
  // The cases below write 0 for "no command", which works only as long as no command has 0 as its
  // id.
  return 0;
}

// The same key is tried in different places because its meaning depends on the focus: Enter reads
// in the path box, opens the properties in the list and runs nothing on a button.
TEST(CommandTableTest, AKeyRunsItsCommandOnlyWhereTheFocusLeavesItFree) {
  struct Case {
    const char* name;
    KeyPlace place;
    std::uint8_t modifiers;
    std::uint16_t key;
    unsigned command;
  };
  // The cases that expect 0 matter as much as the others: they keep the table from taking keys
  // that the focused control needs, such as Ctrl+C, Ctrl+V and Ctrl+Z for the text in the path
  // box.
  const std::vector<Case> cases = {
      {"Enter in the path box reads", InPathBox, 0, key::Enter, ReadCommand},
      {"Enter in the list opens the properties", InList, 0, key::Enter, PropertiesCommand},
      {"Enter on a button presses the button", OnOtherControls, 0, key::Enter, 0},
      {"Alt+Enter in the list", InList, AltKey, key::Enter, PropertiesCommand},
      {"F2 in the list", InList, 0, key::F2, PropertiesCommand},
      {"F2 in the path box is the box's", InPathBox, 0, key::F2, 0},
      {"Alt+Home in the path box", InPathBox, AltKey, key::Home, MoveToTopCommand},
      {"Alt+End on a button", OnOtherControls, AltKey, key::End, MoveToBottomCommand},
      {"Ctrl+G in the path box", InPathBox, CtrlKey, 'G', MoveToNumberCommand},
      {"Ctrl+Z in the list", InList, CtrlKey, 'Z', UndoCommand},
      {"Ctrl+Z on a button", OnOtherControls, CtrlKey, 'Z', UndoCommand},
      {"Ctrl+Z in the path box undoes typing", InPathBox, CtrlKey, 'Z', 0},
      {"Ctrl+Y in the list", InList, CtrlKey, 'Y', RedoCommand},
      {"Ctrl+Shift+Z in the list", InList, CtrlKey | ShiftKey, 'Z', RedoCommand},
      {"Ctrl+Y in the path box is the box's", InPathBox, CtrlKey, 'Y', 0},
      {"Ctrl+C in the list copies the list", InList, CtrlKey, 'C', CopyCommand},
      {"Ctrl+C in the path box copies its text", InPathBox, CtrlKey, 'C', 0},
      {"Alt+Up is a gesture, no command", InList, AltKey, key::Up, 0},
      {"Ctrl+V in the list pastes an order", InList, CtrlKey, 'V', PasteCommand},
      {"Ctrl+V in the path box pastes text", InPathBox, CtrlKey, 'V', 0},
      {"Ctrl+F in the path box", InPathBox, CtrlKey, 'F', FindCommand},
      {"F3 on a button", OnOtherControls, 0, key::F3, FindNextCommand},
      {"Shift+F3 in the list", InList, ShiftKey, key::F3, FindPreviousCommand},
      {"Space in the list turns the listed flag over", InList, 0, key::Space, ListedCommand},
      {"Space on a button presses the button", OnOtherControls, 0, key::Space, 0},
      {"Space in the path box is a blank", InPathBox, 0, key::Space, 0},
      {"F8 in the list turns the preview flag over", InList, 0, key::F8, PreviewCommand},
      {"F8 in the path box", InPathBox, 0, key::F8, 0},
      {"Ctrl+Space in the list is the list's", InList, CtrlKey, key::Space, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CommandOfKey(c.place, c.modifiers, c.key), c.command);
    // Held, only the keys that turn a check item over run their command once.
    const bool turnsOver = c.command == ListedCommand || c.command == PreviewCommand;
    // The expected value follows from the command in the case, not from the table. Space in the
    // list expects ListedCommand and so true; Ctrl+Space there expects 0 and so false.
    EXPECT_EQ(turnsOver, TurnsACheckItemOver(c.place, c.modifiers, c.key));
  }
}

// The menu names a key as menus do: its modifiers in the order Ctrl, Shift, Alt, then the key
// by its word or its character.
TEST(CommandTableTest, AKeyIsNamedAsAMenuNamesIt) {
  struct Case {
    CommandKey key;
    const char* text;
  };
  // Only the modifiers and the key code are given, in this order. The case with all three
  // modifiers pins their whole order, and Del and Esc show that some keys go by a shortened word.
  const std::vector<Case> cases = {
      {{0, key::Enter}, "Enter"},
      {{AltKey, key::Enter}, "Alt+Enter"},
      {{AltKey, key::Home}, "Alt+Home"},
      {{AltKey, key::End}, "Alt+End"},
      {{0, key::F2}, "F2"},
      {{ShiftKey, key::F3}, "Shift+F3"},
      {{CtrlKey, 'G'}, "Ctrl+G"},
      {{CtrlKey | ShiftKey, 'Z'}, "Ctrl+Shift+Z"},
      {{CtrlKey | ShiftKey | AltKey, key::Delete}, "Ctrl+Shift+Alt+Del"},
      {{0, key::Escape}, "Esc"},
      {{0, key::Space}, "Space"},
      {{0, key::F8}, "F8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text, KeyText(c.key));
  }
}

}  // namespace
