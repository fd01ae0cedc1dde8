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
using channels::PastedNames;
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
    std::vector<std::string> firstUnnamed;
    int unnamedLines;
  };
  const Case cases[] = {
      {"ARD|ZDF|arte|BR", "arte\r\n2\tZDF", {2, 1, 0, 3}, {}, 0},
      {"ARD|Das Erste|ZDF|Das Erste", "Das Erste\nDas Erste\nDas Erste", {1, 3, 0, 2},
       {"Das Erste"}, 1},
      {"ard|ARD", "ARD\nard", {1, 0}, {}, 0},
      {"x|ARD|ard", " Ard \nard", {1, 2, 0}, {}, 0},
      {"ARD|ard", "ARD\nARD\nARD", {0, 1}, {"ARD"}, 1},
      {" ARD |ARD", "ard", {0, 1}, {}, 0},
      {"A||B", "1\t", {1, 0, 2}, {}, 0},
      {"a\tb|x", "x\n1\ta b", {1, 0}, {}, 0},
      {"A|B", "Foo\nB\nBar\nBaz\nQux", {1, 0}, {"Foo", "Bar", "Baz"}, 4},
      {"A|B", "Foo\nBar", {0, 1}, {"Foo", "Bar"}, 2},
      {"A|B", "", {0, 1}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> rows = Split(c.rows, '|');
    const channels::PastedOrder pasted = OrderFromPaste(c.text, rows, AsciiLowerCase);
    EXPECT_EQ(c.order, pasted.order);
    EXPECT_EQ(c.firstUnnamed, pasted.firstUnnamed);
    EXPECT_EQ(c.unnamedLines, pasted.unnamedLines);
    const int lines = static_cast<int>(PastedNames(c.text).size());
    EXPECT_EQ(lines - c.unnamedLines, pasted.namedLines);
    EXPECT_EQ(pasted.namedLines > 0, pasted.NamedAny());
  }
}

// The copied list with its lines moved, pasted back, puts the channels in the lines' order,
// and the list copied then is those lines with the rows' numbers. Two lines of one name take
// its channels in list order, so the two "Das Erste" keep theirs.
TEST(PastedOrderTest, ACopiedListWithItsLinesMovedGivesTheirOrderBack) {
  channels::ChannelTable table = test_support::NumberedTable(9, {3});
  const char* const names[] = {"ARD", "Das Erste", "zdf", "", "Das Erste", "ZDF", "a\tb", "",
                               " arte"};
  for (std::size_t channel = 0; channel < 9; ++channel) {
    table.Channels[channel].Name = names[channel];
  }
  channels::ChannelEditor editor(table);
  std::vector<std::string> lines = Split(editor.ListText(), '\n');
  lines.pop_back();
  const std::vector<int> moved = {7, 1, 3, 0, 5, 2, 6, 4};
  std::string pastedText;
  for (const int row : moved) {
    pastedText += lines[static_cast<std::size_t>(row)] + '\n';
  }

  const channels::PastedOrder pasted = OrderFromPaste(pastedText, editor.RowNames(), AsciiLowerCase);
  EXPECT_EQ(moved, pasted.order);
  EXPECT_EQ(8, pasted.namedLines);
  EXPECT_EQ(0, pasted.unnamedLines);

  editor.ApplyOrder(pasted.order, 0);
  std::string renumbered;
  for (int row = 0; row < editor.RowCount(); ++row) {
    const std::size_t from = static_cast<std::size_t>(moved[static_cast<std::size_t>(row)]);
    const std::string& line = lines[from];
    renumbered += channels::ChannelNumberText(editor.RowChannel(row)) +
                  line.substr(line.find('\t')) + '\n';
  }
  EXPECT_EQ(renumbered, editor.ListText());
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
  for (std::size_t at = 0; at < oneLine.size(); at += 3) {
    const char c = static_cast<char>(at % 256);
    oneLine[at] = c == '\r' || c == '\n' || c == '\t' || c == ';' ? '\0' : c;
  }
  const std::vector<std::string> rows = {"x", oneLine, "y"};
  EXPECT_EQ(std::vector<int>({1, 0, 2}), OrderFromPaste(oneLine, rows, AsciiLowerCase).order);

  std::vector<std::string> many(10000);
  for (std::size_t row = 0; row < many.size(); ++row) {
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
