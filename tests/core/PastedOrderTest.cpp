/*
 * Checks how pasted lines become an order of the channel rows, from small cases through a full
 * round of copying, moving, pasting and applying to very large texts. In the order, each place
 * holds the old row that goes there, and rows that no line named follow in list order. That order
 * is what ChannelEditor::ApplyOrder takes, while UnnamedLinesText turns the rest of the same
 * result into a message about the lines that matched nothing.
 */
#include "channels/ChannelEditor.h"
#include "channels/ListText.h"
#include "channels/PastedOrder.h"
#include "tests/support/NumberedTable.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

namespace {

using channels::OrderFromPaste;
using test_support::AsciiLowerCase;
using test_support::Split;

std::vector<int> Identity(std::size_t count) {
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  return order;
}

TEST(PastedOrderTest, LinesTakeTheFirstChannelLeftOfTheirNameExactlyElseButForCaseAndBlanks) {
  struct Case {
    const char* rows;  // joined by "|"
    std::string text;
    std::vector<int> order;
    int namedLines;
    // Holds at most the first three, in the order of the text, while unnamedLines counts them all:
    // four lines miss in the "Foo" to "Qux" case, and "Qux" is only counted.
    std::vector<std::string> firstUnnamed;
    int unnamedLines;
  };
  // Exact matches are settled for the whole text before loose ones. With rows "ARD|ard" and lines
  // "Ard", "ARD", the second line takes row 0 exactly, so the first is left with row 1 and the
  // order is {1, 0}. A number and tab before the name are dropped, so "1\t" names the empty
  // channel.
  const Case cases[] = {
      {"ARD|ZDF|arte|BR", "arte\r\n2\tZDF", {2, 1, 0, 3}, 2, {}, 0},
      {"ARD|Das Erste|ZDF|Das Erste", "Das Erste\nDas Erste\nDas Erste", {1, 3, 0, 2}, 2,
       {"Das Erste"}, 1},
      {"ard|ARD", "ARD\nard", {1, 0}, 2, {}, 0},
      {"x|ARD|ard", " Ard \nard", {1, 2, 0}, 2, {}, 0},
      {"ARD|ard", "Ard\nARD", {1, 0}, 2, {}, 0},
      {"ARD|ard", "ARD\nARD\nARD", {0, 1}, 2, {"ARD"}, 1},
      {" ARD |ARD", "ard", {0, 1}, 1, {}, 0},
      {"A||B", "1\t", {1, 0, 2}, 1, {}, 0},
      {"|\t|x", "1\t \n0\t", {1, 0, 2}, 2, {}, 0},
      {"a\tb|x", "x\n1\ta b", {1, 0}, 2, {}, 0},
      {"x|\xA0" "ZDF\xA0", " zdf\nx", {1, 0}, 2, {}, 0},
      {"x| ZDF ", "\xA0zdf\xA0\nx", {1, 0}, 2, {}, 0},
      {"Das Erste|x", "Das\xA0" "Erste", {0, 1}, 0, {"Das\xA0" "Erste"}, 1},
      {"A|B", "Foo\nB\nBar\nBaz\nQux", {1, 0}, 1, {"Foo", "Bar", "Baz"}, 4},
      {"A|B", "Foo\nBar", {0, 1}, 0, {"Foo", "Bar"}, 2},
      {"A|B", "", {0, 1}, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> rows = Split(c.rows, '|');
    const channels::PastedOrder pasted = OrderFromPaste(c.text, rows, AsciiLowerCase);
    EXPECT_EQ(c.order, pasted.order);
    EXPECT_EQ(c.namedLines, pasted.namedLines);
    EXPECT_EQ(c.firstUnnamed, pasted.firstUnnamed);
    EXPECT_EQ(c.unnamedLines, pasted.unnamedLines);
    EXPECT_EQ(c.namedLines > 0, pasted.NamedAny());
  }
}

// The copied list with its lines moved, pasted back, puts every channel in the lines' order,
// whatever its name, and the list copied then is those lines with the rows' numbers. Two lines
// of one name take its channels in list order, so the two "Das Erste" keep theirs; a name with
// a tab or a line break, copied with a blank for it, takes its channel loosely, and takes none
// that another line names exactly.
TEST(PastedOrderTest, ACopiedListOfAwkwardNamesWithItsLinesMovedGivesTheirOrderBack) {
  const std::string longest = "\xC0" + std::string(253, 'n') + "\xFF";
  // An escape such as "\xA0" is closed before "Arte" because the A would otherwise be read as one
  // more hex digit.
  const std::vector<std::string> names = {
      // Alike, and alike but for case.
      "ARD", "Das Erste", "zdf", "Das Erste", "ZDF",
      // Empty, blanks, tabs and line breaks.
      "", "a\tb", "a\r\nb", "\rx\n", " arte", "arte ", "  ", "\t",
      // Accented, and as long as a name gets.
      "T\xE9l\xE9 5", "\xC4rzte TV", longest,
      // Quotes.
      "\"Quoted\" 11", "\"", "\"\"", "a \"b\"",
      // Digits and semicolons.
      "12 Monkeys", "12", "007", "A;B", ";",
      // No-break spaces, the bytes of a byte order mark, a question mark.
      "\xA0" "Arte", "Arte\xA0", "\xA0", "\xEF\xBB\xBF" "Mark", "?"};
  channels::ChannelTable table = test_support::NumberedTable(static_cast<int>(names.size()) + 1,
                                                             {3});
  for (std::size_t row = 0; row < names.size(); ++row) {
    // Channel 3 is skipped, so from row 3 on the channel number is one more than the row: row 3 is
    // channel 4. This keeps rows and channels from being mistaken for each other.
    table.Channels[row < 3 ? row : row + 1].Name = names[row];
  }
  channels::ChannelEditor editor(table);
  ASSERT_EQ(names, editor.RowNames());
  std::vector<std::string> lines = Split(editor.ListText(), '\n');
  // The list ends with a line break, after which Split gives one empty text that is no channel's
  // line. The count checked next also shows that no line break inside a name split its line.
  lines.pop_back();
  ASSERT_EQ(names.size(), lines.size());
  // The two "Das Erste" lines, alike, take their channels in list order.
  std::vector<int> reversed = Identity(names.size());
  std::reverse(reversed.begin(), reversed.end());
  std::iter_swap(std::find(reversed.begin(), reversed.end(), 1),
                 std::find(reversed.begin(), reversed.end(), 3));
  // Takes rows from both ends in turn: 0, 29, 1, 28 and so on for the 30 names. Row 1 still comes
  // before row 3, so the two like names need no swap here.
  std::vector<int> interleaved;
  for (std::size_t row = 0; row < names.size(); ++row) {
    interleaved.push_back(static_cast<int>(row % 2 == 0 ? row / 2 : names.size() - 1 - row / 2));
  }

  for (const std::vector<int>& moved : {Identity(names.size()), reversed, interleaved}) {
    SCOPED_TRACE(testing::PrintToString(moved));
    // The editor changes the table it is given, so each order starts from a fresh copy; otherwise
    // the lines copied above would no longer match the rows.
    channels::ChannelTable copied = table;
    channels::ChannelEditor moving(copied);
    std::string pastedText;
    for (const int row : moved) {
      pastedText += lines[static_cast<std::size_t>(row)] + '\n';
    }
    const channels::PastedOrder pasted =
        OrderFromPaste(pastedText, moving.RowNames(), AsciiLowerCase);
    EXPECT_EQ(moved, pasted.order);
    EXPECT_EQ(static_cast<int>(names.size()), pasted.namedLines);
    EXPECT_EQ(0, pasted.unnamedLines);

    moving.ApplyOrder(pasted.order, 0);
    std::string renumbered;
    // Channel numbers stay with the rows while names move, so each expected line joins the number
    // of its new row to the old line from the tab on.
    for (int row = 0; row < moving.RowCount(); ++row) {
      const std::size_t from = static_cast<std::size_t>(moved[static_cast<std::size_t>(row)]);
      const std::string& line = lines[from];
      renumbered += channels::ChannelNumberText(moving.RowChannel(row)) +
                    line.substr(line.find('\t')) + '\n';
    }
    EXPECT_EQ(renumbered, moving.ListText());
  }
}

TEST(PastedOrderTest, TheLinesThatNamedNoChannelAreToldByCountAndTheFirstFewCutShort) {
  const std::vector<std::string> rows = {"ARD", "ZDF"};
  const std::string longLine(60, 'x');
  struct Case {
    const char* name;
    std::string text;
    std::string told;
  };
  const std::vector<Case> cases = {
      {"Every line named one", "ZDF\r\nARD\r\n", ""},
      {"One", "ZDF\nArte\n", "1 line names no channel of the list: \"Arte\"."},
      {"Three", "A\nB\nZDF\nC\n", "3 lines name no channel of the list: \"A\", \"B\", \"C\"."},
      {"More than shown", "A\nB\nC\nD\nE\n",
       "5 lines name no channel of the list: \"A\", \"B\", \"C\" and 2 more."},
      {"A long line", longLine + "\n",
       "1 line names no channel of the list: \"" + longLine.substr(0, 40) + "...\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.told, channels::UnnamedLinesText(OrderFromPaste(c.text, rows, AsciiLowerCase)));
  }
  // Counts from a thousand up are written with a comma: 1,234 lines less the three quoted leave
  // 1,231.
  std::string thousands;
  for (int line = 0; line < 1234; ++line) {
    thousands += "Nothing\n";
  }
  EXPECT_EQ("1,234 lines name no channel of the list: \"Nothing\", \"Nothing\", \"Nothing\" "
            "and 1,231 more.",
            channels::UnnamedLinesText(OrderFromPaste(thousands, rows, AsciiLowerCase)));
}

TEST(PastedOrderTest, HugeTextsAreReadToTheirEnd) {
  std::string oneLine(1 << 20, 'x');
  // Since 3 and 256 share no factor, at % 256 runs through every byte value. Line breaks would
  // split the text, and tabs and semicolons can set a number off from a name, so those four become
  // null bytes, which must not end the text early either.
  for (std::size_t at = 0; at < oneLine.size(); at += 3) {
    const char c = static_cast<char>(at % 256);
    oneLine[at] = c == '\r' || c == '\n' || c == '\t' || c == ';' ? '\0' : c;
  }
  const std::vector<std::string> rows = {"x", oneLine, "y"};
  EXPECT_EQ(std::vector<int>({1, 0, 2}), OrderFromPaste(oneLine, rows, AsciiLowerCase).order);

  std::vector<std::string> many(10000);
  for (std::size_t row = 0; row < many.size(); ++row) {
    // Rows 0, 1000 and so on to 9000 share the name, ten in all. The pasted lines differ from it
    // in case, so they match loosely; the first ten use up those rows and the other 99,990 name
    // nothing. Comparing every line with every row would take a billion comparisons.
    many[row] = row % 1000 == 0 ? "Das Erste" : "Station " + std::to_string(row);
  }
  std::string same;
  for (int line = 0; line < 100000; ++line) {
    same += "das erste\r\n";
  }
  const channels::PastedOrder pasted = OrderFromPaste(same, many, AsciiLowerCase);
  EXPECT_EQ(10, pasted.namedLines);
  EXPECT_EQ(99990, pasted.unnamedLines);
  std::vector<int> order;
  for (int row = 0; row < 10000; row += 1000) {
    order.push_back(row);
  }
  for (int row = 0; row < 10000; ++row) {
    if (row % 1000 != 0) {
      order.push_back(row);
    }
  }
  EXPECT_EQ(order, pasted.order);

  std::vector<std::string> distinct(10000);
  std::string reversed;
  // The test comes before the decrement, so the body sees 9999 down to 0 and the unsigned index
  // never wraps inside it. The lines use a semicolon after the number, as in "9999;Station 9999".
  for (std::size_t row = distinct.size(); row-- > 0;) {
    distinct[row] = "Station " + std::to_string(row);
    reversed += std::to_string(row) + ";" + distinct[row] + "\n";
  }
  std::vector<int> backwards = Identity(distinct.size());
  std::reverse(backwards.begin(), backwards.end());
  const channels::PastedOrder all = OrderFromPaste(reversed, distinct, AsciiLowerCase);
  EXPECT_EQ(0, all.unnamedLines);
  EXPECT_EQ(10000, all.namedLines);
  EXPECT_EQ(backwards, all.order);
}

}  // namespace
