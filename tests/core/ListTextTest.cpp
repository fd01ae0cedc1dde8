/*
 * Checks both directions of the list as text. PastedNames takes the channel names out of pasted
 * lines, whether they come from the copied list, an editor or a spreadsheet, and ListText writes a
 * table as lines of number, tab and name. Both follow the spreadsheet's way of quoting: a quoted
 * cell has its inner quotes doubled.
 */
#include "channels/ListText.h"
#include "tests/support/NumberedTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using channels::PastedNames;

TEST(ListTextTest, EachLineGivesTheNameAsTheCopiedListAnEditorOrASpreadsheetWritesIt) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> names;
  };
  // A leading number is dropped only when a separator follows it: "12;ZDF" gives "ZDF", but "12"
  // alone is a name. A tab anywhere in the line outranks semicolons, so "12;A\tB" gives "12;A".
  // Quotes are removed only if the closing one ends the field; otherwise the text stays as it is,
  // as in "\"a\"b". Literals such as "\xA0" "8" are split because the hex escape would otherwise
  // take in the following digit, and the text with NULs needs its length of 8, or it would end at
  // the first NUL.
  const Case cases[] = {
      {"the copied list", "0\tARD\r\n1\tZDF\r\n", {"ARD", "ZDF"}},
      {"every line end", "ARD\nZDF\rarte\r\nBR", {"ARD", "ZDF", "arte", "BR"}},
      {"lines of blanks and empty fields",
       "\r\n\r\nARD\r\n\n\r  \t \r\n\rZDF\n\xA0\n\t \t\n;;\n \xA0; \n", {"ARD", "ZDF"}},
      {"no text", "", {}},
      {"NULs", std::string("a\0b\r\n\0\r\n", 8), {std::string("a\0b", 3), std::string(1, '\0')}},

      {"number, name and further fields", "12\tARD\textra\tmore\r\n12;ZDF;extra;more",
       {"ARD", "ZDF"}},
      {"blanks around the number", " 12 ;ZDF\r\n 7 \t ARD \r\n007\tarte\r\n\xA0" "8\xA0\tBR",
       {"ZDF", " ARD ", "arte", "BR"}},
      {"an empty number cell", "\tPhoenix\tnote\r\n;Phoenix;note\r\n \t3sat\r\n\xA0;KiKA",
       {"Phoenix", "Phoenix", "3sat", "KiKA"}},
      {"a name and further fields", "3sat\tmine\r\n3sat;mine\r\n12 Monkeys\t1995\r\na12;X",
       {"3sat", "3sat", "12 Monkeys", "a12"}},
      {"a name as a whole", "12 Monkeys\r\n12\r\n 7 \r\nDas Erste",
       {"12 Monkeys", "12", " 7 ", "Das Erste"}},
      {"an empty name after a number", "5\t\r\n6;\r\n7\t\tnote", {"", "", ""}},
      {"a tab parts a line before a semicolon", "12\tA;B\r\n12;A\tB\r\nA;B\tC",
       {"A;B", "12;A", "A;B"}},

      {"the characters of a UTF-8 mark, as code page 1252 shows them",
       "\xEF\xBB\xBF" "Arte\r\n1\t\xEF\xBB\xBF", {"\xEF\xBB\xBF" "Arte", "\xEF\xBB\xBF"}},
      {"a question mark", "?Arte\r\n?", {"?Arte", "?"}},

      {"doubled quotes in a cell", "\"Local \"\"Quoted\"\" 11\"\r\n5\t\"\"\"Q\"\"\"",
       {"Local \"Quoted\" 11", "\"Q\""}},
      {"tabs and semicolons in a cell", "\"a\tb\"\tnote\r\n\"a;b\";x\r\n1\t\"a;b\tc\"",
       {"a\tb", "a;b", "a;b\tc"}},
      {"line breaks in a cell", "1\t\"a\r\nb\"\tnote\r\n2\t\"c\nd\re\"\r\nZDF",
       {"a\r\nb", "c\nd\re", "ZDF"}},
      {"a quoted number, an empty quoted cell", "\"12\"\tARD\r\n\"\"\tZDF\r\n\"\"\r\n\" \"",
       {"ARD", "ZDF"}},
      {"more of the field after the closing quote", "\"a\"b\tc\r\n\"a\" \"b\"\r\n\"a\"b;c",
       {"\"a\"b", "\"a\" \"b\"", "\"a\"b"}},
      {"a cell as Gnumeric copies it, unquoted", "1\t\"Eins\" Sat 1\n2\t\"Zwei\"\n",
       {"\"Eins\" Sat 1", "Zwei"}},
      {"a tab in what is no quoted cell of a tab's line cuts it", "\"a\tb\";Sat\r\n\"a\tb\" c;d",
       {"\"a", "\"a"}},
      {"quotes inside a plain field", "Local \"Q\" 11\r\n1\tThe \"Q\"\r\n \"Arte\"",
       {"Local \"Q\" 11", "The \"Q\"", " \"Arte\""}},
      {"a quote never closed", "\"Arte\r\nZDF\r\n1\tThe \"\"Q", {"\"Arte", "ZDF", "The \"\"Q"}},
      {"a quote never closed after a doubled one", "\"3sat\"\"", {"\"3sat\"\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.names, PastedNames(c.text));
  }
}

// Other names are written as they are, but for the tabs and line breaks that would end their
// line (see ChannelEditorTest).
TEST(ListTextTest, TheCopiedListQuotesANameThatBeginsWithAQuoteAsASpreadsheetWould) {
  struct Case {
    std::string name;
    std::string line;
  };
  // A name is quoted only when a quote is its very first character: a blank before it, as in "
  // \"b", leaves the name plain. A lone quote becomes four, the doubled one inside the two that
  // enclose the cell. A tab in the name turns into a blank even within quotes.
  const Case cases[] = {
      {"\"Q\" 11", "7\t\"\"\"Q\"\" 11\"\r\n"},
      {"\"", "7\t\"\"\"\"\r\n"},
      {"\"a\tb\"", "7\t\"\"\"a b\"\"\"\r\n"},
      {"a \"b\"", "7\ta \"b\"\r\n"},
      {" \"b", "7\t \"b\r\n"},
      {"\xA0x\xA0", "7\t\xA0x\xA0\r\n"},
      {"12", "7\t12\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Of the eight channels, 0 to 6 give no line, so the whole text is the one line of channel 7.
    channels::ChannelTable table = test_support::NumberedTable(8, {0, 1, 2, 3, 4, 5, 6});
    table.Channels[7].Name = c.name;
    EXPECT_EQ(c.line, channels::ListText(table));
  }
}

}  // namespace
