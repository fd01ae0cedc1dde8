/*
 * Checks the functions that work on single channel entries and their flags: resizing and swapping
 * entries, reading and writing the flags digit inside a data string, and turning channel numbers
 * into text and back. Most tests run a table of cases in a loop, while the resize test is
 * parameterised so that each length is a test with its own name. Names and data are compared
 * through plain Entry values, and the flags tests surround the digit with awkward bytes to show
 * that nothing else is touched.
 */
#include "channels/ChannelTable.h"
#include "tests/support/Checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace channels {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the same namespace as
// ChannelFlags. Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const ChannelFlags& flags, std::ostream* out) {
  *out << "preview " << flags.preview << ", listed " << flags.listed;
}

}  // namespace channels

namespace {

using channels::ChannelFlags;
using test_support::Contents;
using test_support::Entry;
using test_support::FailureOf;

std::vector<Entry> Numbered(std::size_t count) {
  std::vector<Entry> contents;
  for (std::size_t n = 0; n < count; ++n) {
    contents.emplace_back("Name " + std::to_string(n), "Data " + std::to_string(n));
  }
  return contents;
}

// The list is sized by its highest channel number, so the new length is one more: 4 gives 5
// entries, 0 gives 1 and -1 empties the list.
struct ResizeCase {
  const char* name;
  std::size_t oldLength;
  std::int32_t highest;
  std::optional<std::size_t> newLength;  // none: refused
};

void PrintTo(const ResizeCase& resize, std::ostream* out) {
  *out << resize.name;
}

class ResizeTest : public testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeTest, KeepsLeadingEntriesAddsEmptyOnesOrRefusesAndChangesNothing) {
  const ResizeCase& resize = GetParam();
  const std::vector<Entry> before = Numbered(resize.oldLength);
  std::vector<channels::TChannelEntry> channels = test_support::Entries(before);

  const std::string failure =
      FailureOf([&] { channels::ResizeChannels(channels, resize.highest); });

  // A refusal must come before the list is touched, so the contents are compared with the full
  // original.
  if (!resize.newLength) {
    EXPECT_EQ(failure, "Range check error");
    EXPECT_EQ(Contents(channels), before);
    return;
  }
  EXPECT_EQ(failure, "no failure");
  // Builds the expected list in two steps: the entries that survive, then empty ones up to the new
  // length. Growing from 5 to 10 keeps five numbered entries and adds five empty ones; shrinking
  // from 10 to 5 adds none.
  std::vector<Entry> expected = Numbered(std::min(resize.oldLength, *resize.newLength));
  expected.resize(*resize.newLength);
  EXPECT_EQ(Contents(channels), expected);
}

// The lengths sit on both sides of each limit: -1 and -2, 9999 and 10000. Adding one to the
// largest 32-bit number does not fit, so that case must be refused and not wrap round to an
// accepted length. The names become part of the test names, so they must be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ResizeTest,
    testing::Values(ResizeCase{"Keep", 5, 4, 5}, ResizeCase{"Grow", 5, 9, 10},
                    ResizeCase{"Shrink", 10, 4, 5}, ResizeCase{"ZeroGivesOneEntry", 0, 0, 1},
                    ResizeCase{"MinusOneEmpties", 5, -1, 0},
                    ResizeCase{"LargestAccepted", 3, 9999, 10000},
                    ResizeCase{"MinusTwoRefused", 5, -2, std::nullopt},
                    ResizeCase{"Int32MaxWrapsAndIsRefused", 5,
                               std::numeric_limits<std::int32_t>::max(), std::nullopt},
                    ResizeCase{"Int32MinRefused", 5, std::numeric_limits<std::int32_t>::min(),
                               std::nullopt},
                    ResizeCase{"AboveTheCapRefused", 5, 10000, std::nullopt}),
    [](const testing::TestParamInfo<ResizeCase>& resize) { return resize.param.name; });

// Bytes before and after the flags digit that a careless encoder would disturb.
const std::string Before = std::string(
                               "\x80\xff"
                               "tuning\0data",
                               13) +
                           "12345678";
const std::string After = std::string("\x01\xfe\0Z", 4);

// Before is 13 + 8 = 21 bytes long, so the digit lands at index 21.
std::string DataWithFlags(char digit) {
  return Before + digit + After;
}

TEST(ChannelFlagsTest, DecodeReadsTheDigitAtOffset21AsABitSet) {
  struct Case {
    std::string data;
    bool hasFlags;
    ChannelFlags flags;
  };
  // Bit 8 is preview and bit 1 listed, so '7' (4 + 2 + 1) is listed without preview. A string of
  // 21 bytes ends at index 20 and has no flags; one more byte gives it some. In the string ending
  // in "98" the 9 is at index 20 and must be ignored in favour of the 8.
  const Case cases[] = {
      {DataWithFlags('0'), true, {false, false}},
      {DataWithFlags('1'), true, {false, true}},
      {DataWithFlags('3'), true, {false, true}},
      {DataWithFlags('7'), true, {false, true}},
      {DataWithFlags('8'), true, {true, false}},
      {DataWithFlags('9'), true, {true, true}},
      {DataWithFlags('A'), true, {false, false}},
      {DataWithFlags(' '), true, {false, false}},
      {DataWithFlags('\0'), true, {false, false}},
      {std::string(21, '9'), false, {false, false}},
      {std::string(22, '9'), true, {true, true}},
      {std::string(20, '0') + "98", true, {true, false}},
      {"", false, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.data));
    EXPECT_EQ(channels::HasFlags(c.data), c.hasFlags);
    EXPECT_EQ(channels::ReadFlags(c.data), c.flags);
  }
}

TEST(ChannelFlagsTest, EncodeWritesOneOfFourDigitsAndNoOtherByte) {
  struct Case {
    char before;
    ChannelFlags flags;
    char after;
  };
  // The digit is built from the two flags alone: clearing both in '3' gives '0', so bit 2 does not
  // survive.
  const Case cases[] = {
      {'8', {true, true}, '9'},  {'3', {false, false}, '0'}, {'7', {false, true}, '1'},
      {'0', {true, false}, '8'}, {'A', {true, true}, '9'},   {'9', {false, false}, '0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("from ") + c.before);
    std::string data = DataWithFlags(c.before);
    channels::WriteFlags(data, c.flags);
    EXPECT_EQ(data, DataWithFlags(c.after));
  }
}

TEST(ChannelFlagsTest, EncodeLeavesAStringWithoutAFlagsDigitAsItIs) {
  // 21 bytes with an '8' at index 20, one place before the flags digit, so a writer that is off by
  // one would change it.
  const std::string shortData = Before.substr(0, 20) + "8";
  for (const std::string& original : {shortData, std::string()}) {
    for (const ChannelFlags flags : {ChannelFlags{true, true}, ChannelFlags{false, false}}) {
      SCOPED_TRACE(testing::PrintToString(original));
      std::string data = original;
      channels::WriteFlags(data, flags);
      EXPECT_EQ(data, original);
    }
  }
}

TEST(SwapChannelsTest, NameAndDataTravelTogetherAndTheNumbersStay) {
  std::vector<Entry> before = Numbered(6);
  before[3] = {"Three", DataWithFlags('9')};
  before[4] = {"Four", DataWithFlags('0')};
  std::vector<channels::TChannelEntry> channels = test_support::Entries(before);

  channels::SwapChannels(channels, 3, 4);

  std::vector<Entry> expected = before;
  std::swap(expected[3], expected[4]);
  EXPECT_EQ(Contents(channels), expected);
  EXPECT_EQ(channels::ReadFlags(channels[4].Data), (ChannelFlags{true, true}));
  EXPECT_EQ(channels::ReadFlags(channels[3].Data), (ChannelFlags{false, false}));
}

TEST(ChannelNumberTextTest, IsDecimalWithoutLeadingZeros) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "0"}, {7, "7"}, {12, "12"}, {100, "100"}, {9999, "9999"}};
  for (const auto& [number, text] : cases) {
    EXPECT_EQ(channels::ChannelNumberText(number), text);
  }
}

}  // namespace

TEST(ParseChannelNumberTest, TakesDecimalDigitsWithBlanksAroundAndNothingElse) {
  struct Case {
    const char* typed;
    std::optional<std::int32_t> number;
  };
  // Tabs, line ends and the no-break space 0xA0 count as blanks around the number but not inside
  // it. 9999 is the largest accepted, and 99999999999, too big for 32 bits, must be refused and
  // not wrapped. "\xA0" and "5" are separate literals because the hex escape would otherwise take
  // in the 5.
  const Case cases[] = {
      {"0", 0},         {"7", 7},          {"180", 180},      {" 42 ", 42},
      {"007", 7},       {"9999", 9999},    {"10000", {}},     {"99999999999", {}},
      {"", {}},         {"   ", {}},       {"-1", {}},        {"+3", {}},
      {"4 2", {}},      {"12a", {}},       {"0x10", {}},      {"\t5\t", 5},
      {"\xA0" "5", 5}, {"5\r\n", 5},       {"4\t2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    EXPECT_EQ(c.number, channels::ParseChannelNumber(c.typed));
  }
}
