// The list that another program wrote again, matched to the list shown: the user's order,
// names and flags on the new tuning data, and what is told of the channels that did not match.
#include "channels/ShownOrder.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using channels::ShownChannel;
using channels::TChannelEntry;

// A data string of 24 bytes, as the tuner writes them, with the flags digit given.
std::string Tuned(const std::string& tuning, char digit = '9') {
  // The padding puts the digit exactly at index FlagsOffset, where the flags belong. The resize
  // also cuts: a longer text keeps only its first FlagsOffset characters, so two texts that differ
  // only after that would give equal data strings.
  std::string data = tuning;
  data.resize(channels::FlagsOffset, '.');
  return data + digit + "xy";
}

// What the result shows, a row a "name|data" each.
std::vector<std::string> Rows(const channels::ShownOrder& matched) {
  std::vector<std::string> rows;
  for (const TChannelEntry& entry : matched.entries) {
    rows.push_back(entry.Name + "|" + entry.Data);
  }
  return rows;
}

// Each case hands the matcher a shown list and a read list, then checks both the merged rows and
// where each row came from. An entry read can be taken only once, so a partner given to one
// channel shown is gone for those after it. That is why the cases with several possible partners
// depend on which rule comes first.
TEST(ShownOrderTest, EachChannelShownTakesTheChannelReadThatTheRulesFindInTurn) {
  struct Case {
    const char* name;
    // Each holds the name to match by, the name the user sees, and the data string. The first two
    // differ once the user has renamed a channel, and the result carries the second.
    std::vector<ShownChannel> shown;
    std::vector<TChannelEntry> read;
    // Matched channels come first, in the order shown, then the entries read that nobody took, in
    // the order read.
    std::vector<std::string> rows;
    // For each row of the result, the index in read that it came from. In the first case ARD
    // stands at read[1], ZDF at read[2] and Arte at read[0], which gives 1, 2, 0.
    std::vector<int> order;
  };
  // These three differ in the tuning part alone. Their flags digit is 9, which stays 9 when it is
  // carried over, so the expected rows can use the same strings.
  const std::string a = Tuned("A");
  const std::string b = Tuned("B");
  const std::string tunedC = Tuned("C");
  // With ARD on data a shown, and "ARD 2" on a and ARD on b read, the name wins: ARD takes b, and
  // "ARD 2" follows as new. An exact match also beats a loose one that stands earlier, so zdf
  // passes over ZDF at index 0 and takes index 1. The byte 0xA0, a no-break space in Windows-1252,
  // counts as a blank at the ends of a name just as the tab does. Where two entries read carry
  // "abc", the channel shown takes the first and the second is listed as new.
  const std::vector<Case> cases = {
      {"the same names in another order",
       {{"ARD", "ARD", a}, {"ZDF", "ZDF", b}, {"Arte", "Arte", tunedC}},
       {{"Arte", tunedC}, {"ARD", a}, {"ZDF", b}},
       {"ARD|" + a, "ZDF|" + b, "Arte|" + tunedC},
       {1, 2, 0}},
      {"a name the user gave keeps, the tuning data is the new",
       {{"ZDF", "Mein ZDF", a}},
       {{"ZDF", b}},
       {"Mein ZDF|" + b},
       {0}},
      {"a channel the scan renamed is found by its tuning data",
       {{"Arte", "Arte", a}, {"ZDF", "ZDF", b}},
       {{"ZDF", b}, {"arte.tv HD", a}},
       {"Arte|" + a, "ZDF|" + b},
       {1, 0}},
      {"two alike on two frequencies find their own",
       {{"Das Erste", "Das Erste", a}, {"Das Erste", "Das Erste", b}},
       {{"Das Erste", b}, {"Das Erste", a}},
       {"Das Erste|" + a, "Das Erste|" + b},
       {1, 0}},
      {"two alike whose flags the user changed find their own",
       {{"Das Erste", "Das Erste", Tuned("A", '0')}, {"Das Erste", "Das Erste", Tuned("B", '1')}},
       {{"Das Erste", Tuned("B", '9')}, {"Das Erste", Tuned("A", '9')}},
       {"Das Erste|" + Tuned("A", '0'), "Das Erste|" + Tuned("B", '1')},
       {1, 0}},
      {"two alike tuned anew take theirs in order",
       {{"Das Erste", "Das Erste", a}, {"Das Erste", "Das Erste", b}},
       {{"Das Erste", tunedC}, {"Das Erste", Tuned("D")}},
       {"Das Erste|" + tunedC, "Das Erste|" + Tuned("D")},
       {0, 1}},
      {"a name but for case and blanks",
       {{"ZDF", "ZDF", a}, {"Sat 1", "Sat 1", b}},
       {{"\xA0zdf ", tunedC}, {"SAT 1\t", Tuned("D")}},
       {"ZDF|" + tunedC, "Sat 1|" + Tuned("D")},
       {0, 1}},
      {"the name alone before the tuning data alone",
       {{"ARD", "ARD", a}},
       {{"ARD 2", a}, {"ARD", b}},
       {"ARD|" + b, "ARD 2|" + a},
       {1, 0}},
      {"an exact match later in the list before a loose one earlier",
       {{"zdf", "zdf", tunedC}, {"ZDF", "ZDF", a}},
       {{"ZDF", a}, {"zdf", b}},
       {"zdf|" + b, "ZDF|" + a},
       {1, 0}},
      {"new channels follow in the order read, gone ones are left out",
       {{"ARD", "ARD", a}, {"Gone", "Gone", Tuned("G")}, {"ZDF", "ZDF", b}},
       {{"ZDF", b}, {"New 1", Tuned("N")}, {"ARD", a}, {"New 2", Tuned("M")}},
       {"ARD|" + a, "ZDF|" + b, "New 1|" + Tuned("N"), "New 2|" + Tuned("M")},
       {2, 0, 1, 3}},
      {"data strings too short for flags compare whole",
       {{"Short", "Short", "abc"}, {"Other", "Other", "abcd"}},
       {{"renamed", "abc"}, {"again", "abc"}},
       {"Short|abc", "again|abc"},
       {0, 1}},
      {"a short data string is no long one",
       {{"Short", "Short", "abc"}},
       {{"renamed", Tuned("abc")}},
       {"renamed|" + Tuned("abc")},
       {0}},
      {"empty data strings match no data string",
       {{"One", "One", ""}},
       {{"Two", ""}},
       {"Two|"},
       {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const channels::ShownOrder matched =
        channels::MatchToShown(c.shown, c.read, test_support::AsciiLowerCase);
    EXPECT_EQ(Rows(matched), c.rows);
    EXPECT_EQ(matched.order, c.order);
  }
}

// The flags digit of the channel shown goes on the tuning data read, written as confirming the
// properties writes it; a data string read without one stays as it is.
TEST(ShownOrderTest, TheFlagsShownGoOnTheDataReadAsConfirmedFlagsAre) {
  // All ten digits are tried, because the digit written can differ from the one shown.
  for (char shownDigit = '0'; shownDigit <= '9'; ++shownDigit) {
    SCOPED_TRACE(std::string("shown ") + shownDigit);
    const int value = shownDigit - '0';
    // Only the bits 8 and 1 survive, so 6 becomes 0, 7 becomes 1, and 8 and 9 stay. The sum is at
    // most 9 and therefore always a single digit.
    const char written = static_cast<char>('0' + (value & 8) + (value & 1));
    const std::vector<ShownChannel> shown = {{"ARD", "ARD", Tuned("A", shownDigit)},
                                             {"ZDF", "ZDF", Tuned("B", shownDigit)}};
    // The digit 3 is never a value of written, so a digit left over from the data read would fail
    // the comparison. The names match while the tuning differs, which makes the name the link
    // here.
    const std::vector<TChannelEntry> read = {{"ARD", Tuned("new A", '3')}, {"ZDF", "short"}};
    const channels::ShownOrder matched =
        channels::MatchToShown(shown, read, test_support::AsciiLowerCase);
    EXPECT_EQ(Rows(matched),
              (std::vector<std::string>{"ARD|" + Tuned("new A", written), "ZDF|short"}));
  }
  // The other way round: the data shown has no flags digit, so the 3 that was read stays, and is
  // not even reduced to its bits 8 and 1.
  const channels::ShownOrder unflagged =
      channels::MatchToShown({{"ARD", "ARD", "short"}}, {{"ARD", Tuned("new", '3')}},
                             test_support::AsciiLowerCase);
  EXPECT_EQ(Rows(unflagged), std::vector<std::string>{"ARD|" + Tuned("new", '3')})
      << "a channel shown without flags has none to give";
}

TEST(ShownOrderTest, TheChannelsThatDidNotMatchAreToldByCountAndTheirFirstNames) {
  // Long enough to be cut with dots when it is told. As the fourth new channel in one case it is
  // not named at all, because only the first three are and the rest are counted.
  const std::string longName(45, 'n');
  struct Case {
    const char* name;
    std::vector<std::string> shown;
    std::vector<std::string> read;
    // The whole text, empty when everything matched. New channels are told before gone ones, with
    // a line break between the two sentences.
    const char* told;
  };
  const std::vector<Case> cases = {
      {"every channel matched", {"A", "B"}, {"B", "A"}, ""},
      {"one new", {"A", "B"}, {"B", "New", "A"},
       "1 channel is new: \"New\"; it follows yours as channel 12."},
      {"many new", {"A"}, {"N1", "A", "N2", "N3", longName, "N5"},
       "5 channels are new: \"N1\", \"N2\", \"N3\" and 2 more; they follow yours from channel "
       "11."},
      {"one gone", {"A", "Gone"}, {"A"},
       "1 channel is no longer in the registry's list: \"Gone\"."},
      {"new and gone, a long name cut",
       {longName, "A", "G2", "G3", "G4"},
       {"A", "N"},
       "1 channel is new: \"N\"; it follows yours as channel 11.\n4 channels are no longer in "
       "the registry's list: \"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...\", \"G2\", \"G3\" and "
       "1 more."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ShownChannel> shown;
    for (const std::string& name : c.shown) {
      // Name and data come from the same text, so in these cases a channel matches by both or by
      // neither, and the counts do not depend on which rule found it.
      shown.push_back({name, name, Tuned(name)});
    }
    std::vector<TChannelEntry> read;
    for (const std::string& name : c.read) {
      read.push_back({name, Tuned(name)});
    }
    const channels::ShownOrder matched =
        channels::MatchToShown(shown, read, test_support::AsciiLowerCase);
    // The second argument is the number told for the first new channel. New channels follow the
    // matched ones, so with 10 as the base and two matched it is 12, as in the case with one new
    // channel.
    EXPECT_EQ(channels::UnmatchedText(matched, 10 + matched.matched), c.told);
  }
}

}  // namespace
