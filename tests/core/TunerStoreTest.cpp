/*
 * Checks what reading and saving a tuner's channels do to the table, the window and the registry,
 * one test for each kind of outcome. A test seeds keys, points the path box at them, usually loads
 * an older table so that leftovers show, then calls Read and compares. Where a Save follows,
 * AfterAnEdit comes first, as it clears the events of the read and enables Save again. The tests
 * rest on one distinction: entries are kept for the whole range, while rows list only the channels
 * that were read, and Save goes by the rows.
 */
#include "tests/core/TunerStoreFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using channels::ValueType;
using test_support::AsWritten;
using test_support::Channel;
using test_support::Dword;
using test_support::SeededChannel;
using test_support::StateOf;
using test_support::StoredValue;
using test_support::Sz;
using test_support::TableState;
using test_support::Typed;
using test_support::WindowEvent;

// Adds nothing to the fixture; it gives the parameterised tests below their suite name, which the
// instantiation at the end must match.
class TunerStoreTest : public test_support::TunerStoreFixture {};

TEST_P(TunerStoreTest, ReadReplacesTableAndRowsWithEveryChannelAndShowsNothing) {
  struct Case {
    const char* name;
    StoredValue range;
    std::vector<SeededChannel> channels;
    TableState state;
    // Put in front of the tuner key's path in the path box.
    const char* pathPrefix = "";
  };
  // A range of n means channels 0 to n, so Dword(2) gives three entries and RangeZero must ignore
  // the seeded key 1. 0xFFFFFFFF becomes -1 as a signed number, which means no entries at all and
  // is still no failure. A range stored in a single byte counts as its plain value, and a missing
  // name or data reads as empty text. The strings with a zero inside are built with their length,
  // since without it they would end before that zero.
  const std::vector<Case> cases = {
      {"ThreeChannels",
       Dword(2),
       {Channel(0, "One", "data 0"), Channel(1, "Two", "data 1"), Channel(2, "Three", "data 2")},
       {2, {{"One", "data 0"}, {"Two", "data 1"}, {"Three", "data 2"}}, {0, 1, 2}}},
      {"RangeZero",
       Dword(0),
       {Channel(0, "One", "data 0"), Channel(1, "Two", "data 1")},
       {0, {{"One", "data 0"}}, {0}}},
      {"AllBitsSetIsMinusOne", Dword(0xFFFFFFFF), {Channel(0, "One", "data 0")}, {-1, {}, {}}},
      {"OneByteRange",
       Typed(ValueType::Dword, "\x01"),
       {Channel(0, "One", "data 0"), Channel(1, "Two", "data 1")},
       {1, {{"One", "data 0"}, {"Two", "data 1"}}, {0, 1}}},
      {"NoNameOrNoData",
       Dword(1),
       {{0, std::nullopt, Sz("data 0")}, {1, Sz("Two"), std::nullopt}},
       {1, {{"", "data 0"}, {"Two", ""}}, {0, 1}}},
      {"ExpandSzUnexpanded",
       Dword(0),
       {{0, Typed(ValueType::ExpandString, std::string("%TV%\\News\0", 10)),
         Typed(ValueType::ExpandString, std::string("%DATA%\0", 7))}},
       {0, {{"%TV%\\News", "%DATA%"}}, {0}}},
      {"OneLeadingBackslashReadsTheSameKey",
       Dword(2),
       {Channel(0, "Name 0", "data 0"), Channel(1, "Name 1", "data 1"),
        Channel(2, "Name 2", "data 2")},
       {2, {{"Name 0", "data 0"}, {"Name 1", "data 1"}, {"Name 2", "data 2"}}, {0, 1, 2}},
       "\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tuner = PathTo(c.name);
    SeedTuner(tuner, c.range, c.channels);
    // UsePath puts an empty table in place, so the earlier table has to be loaded after it.
    UsePath(c.pathPrefix + tuner);
    LoadEarlierTable();

    EXPECT_EQ(Read(), "no failure");

    EXPECT_TRUE(gotThrough_);
    EXPECT_TRUE(rowsReplaced_);
    EXPECT_EQ(window_.Events(), std::vector<WindowEvent>{});
    EXPECT_EQ(StateOf(table_), c.state);
  }
}

// A path that cannot be opened is no failure in the result: the window gets a warning, and the
// read only counts as not complete.
TEST_P(TunerStoreTest, ReadOfAMissingTunerKeyWarnsAndChangesNothing) {
  UsePath(PathTo("Missing"));
  LoadEarlierTable();

  EXPECT_EQ(Read(), "no failure");

  EXPECT_FALSE(gotThrough_);
  EXPECT_FALSE(rowsReplaced_);
  EXPECT_EQ(window_.Events(), (std::vector{WindowEvent::Warning("Invalid registry name!")}));
  EXPECT_EQ(StateOf(table_), EarlierState());
}

TEST_P(TunerStoreTest, AnUnreadableChannelRangeFailsAndChangesNothing) {
  struct Case {
    const char* name;
    std::optional<StoredValue> range;  // none: missing
    const char* failure;
  };
  // Size decides before type. Anything over the four bytes of a Dword fails to be fetched, so
  // "1234", five bytes with its ending zero, gives the same message as a missing value. "2" with
  // its zero and the four binary bytes do fit, and are then refused for their type.
  const std::vector<Case> cases = {
      {"Missing", std::nullopt, "Failed to get data for 'Channel Range'"},
      {"FiveByteDword", Typed(ValueType::Dword, std::string("\1\0\0\0\0", 5)),
       "Failed to get data for 'Channel Range'"},
      {"Qword", Typed(ValueType::Qword, std::string(8, '\0')),
       "Failed to get data for 'Channel Range'"},
      {"LongText", Sz("1234"), "Failed to get data for 'Channel Range'"},
      {"ShortText", Sz("2"), "Invalid data type for 'Channel Range'"},
      {"Binary", Typed(ValueType::Binary, std::string("\2\0\0\0", 4)),
       "Invalid data type for 'Channel Range'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tuner = PathTo(c.name);
    // This also brings the tuner key into being, so that the Missing case fails at the value and
    // not already at the path.
    Registry().CreateKey(ChannelKey(tuner, 0));
    if (c.range) {
      Registry().SetValue(tuner, "Channel Range", *c.range);
    }
    UsePath(tuner);
    LoadEarlierTable();

    EXPECT_EQ(Read(), c.failure);

    // The range is read before the rows are touched, so a bad one leaves the old list standing.
    EXPECT_FALSE(rowsReplaced_);
    EXPECT_EQ(window_.Events(), std::vector<WindowEvent>{});
    EXPECT_EQ(StateOf(table_), EarlierState());
  }
}

TEST_P(TunerStoreTest, ARefusedResizeKeepsTheNewRangeAndTheRemovedRowsAndASaveWritesNothing) {
  // The table needs range + 1 entries. 0xFFFFFFFE is -2 when signed and would need -1 entries,
  // 0x7FFFFFFF is the highest signed value, so adding one overflows, and 10000 would need 10001.
  for (const std::uint32_t range : {0xFFFFFFFEu, 0x7FFFFFFFu, 10000u}) {
    SCOPED_TRACE(range);
    const std::string tuner = PathTo("Range" + std::to_string(range));
    SeedTuner(tuner, Dword(range), {});
    UsePath(tuner);
    LoadEarlierTable();

    EXPECT_EQ(Read(), "Range check error");

    EXPECT_TRUE(rowsReplaced_);
    EXPECT_EQ(window_.Events(), std::vector<WindowEvent>{});
    // The new range is stored and the rows are removed before the resize is refused, so only the
    // old entries survive.
    TableState expected = EarlierState();
    expected.range = static_cast<std::int32_t>(range);
    expected.rows = {};
    EXPECT_EQ(StateOf(table_), expected);

    AfterAnEdit();
    EXPECT_EQ(Save(), "no failure");
    // With no rows there is nothing to write, and the window is not even told to disable Save, as
    // it is after the saves below that have rows.
    EXPECT_EQ(window_.Events(), std::vector<WindowEvent>{});
    EXPECT_FALSE(Registry().KeyExists(ChannelKey(tuner, 0)));
  }
}

TEST_P(TunerStoreTest, AMissingChannelKeyIsReportedGetsNoRowAndIsNotCreatedBySave) {
  SeedTuner(Tuner(), Dword(2), {Channel(0, "Name 0", "data 0"), Channel(2, "Name 2", "data 2")});
  LoadEarlierTable();

  EXPECT_EQ(Read(), "no failure");

  ExpectChannelOneReportedAndSkipped();

  AfterAnEdit();
  EXPECT_EQ(Save(), "no failure");
  EXPECT_EQ(window_.Events(), (std::vector{WindowEvent::SaveDisabled()}));
  // Entry 1 still holds "Old 1" in the table, but without a row it must not reach the registry.
  EXPECT_FALSE(Registry().KeyExists(ChannelKey(Tuner(), 1)));
  EXPECT_EQ(Stored(Tuner(), 2), AsWritten("Name 2", "data 2"));
}

// The first three channel keys a read cannot open get a box each where the read meets them,
// as a single one always did; the others are summed up in one box once the read is through.
TEST_P(TunerStoreTest, ReadShowsThreeMissingKeysOneByOneAndSumsUpTheRest) {
  using Shown = std::vector<WindowEvent>;
  // The field highest is stored as the channel range; present lists the keys to seed and, in the
  // same order, the rows expected.
  struct Case {
    const char* name;
    std::int32_t highest;
    std::vector<std::int32_t> present;
    // For the tuner key given.
    std::function<Shown(const std::string&)> shown;
  };
  const std::vector<Case> cases = {
      {"NoneMissing", 1, {0, 1}, [](const std::string&) { return Shown{}; }},
      {"OneMissing", 2, {0, 2},
       [](const std::string& t) { return Shown{NotFound(t, 1)}; }},
      {"ThreeMissing", 5, {0, 2, 4},
       [](const std::string& t) {
         return Shown{NotFound(t, 1), NotFound(t, 3), NotFound(t, 5)};
       }},
      {"FourMissing", 6, {0, 3, 5},
       [](const std::string& t) {
         // One key left over is named by itself, without the "from" and "to" of the plural.
         return Shown{NotFound(t, 1), NotFound(t, 2), NotFound(t, 4),
                      WindowEvent::Error("Registry not found: 1 more key, " + ChannelKey(t, 6))};
       }},
      {"SixMissingAmongRows", 9, {0, 2, 5, 9},
       [](const std::string& t) {
         // Of 0 to 9, the keys 1, 3, 4, 6, 7 and 8 are missing; after three boxes, 6 to 8 remain
         // for the summary.
         return Shown{NotFound(t, 1), NotFound(t, 3), NotFound(t, 4),
                      WindowEvent::Error("Registry not found: 3 more keys, from " +
                                         ChannelKey(t, 6) + " to " + ChannelKey(t, 8))};
       }},
      {"AThousandSummedUp", 1002, {},
       [](const std::string& t) {
         // 0 to 1002 are 1003 missing keys; less the three shown, 1000 remain, the smallest count
         // that needs a thousands separator.
         return Shown{NotFound(t, 0), NotFound(t, 1), NotFound(t, 2),
                      WindowEvent::Error("Registry not found: 1,000 more keys, from " +
                                         ChannelKey(t, 3) + " to " + ChannelKey(t, 1002))};
       }},
      {"TwoThousandMissing", 1999, {},
       [](const std::string& t) {
         return Shown{NotFound(t, 0), NotFound(t, 1), NotFound(t, 2),
                      WindowEvent::Error("Registry not found: 1,997 more keys, from " +
                                         ChannelKey(t, 3) + " to " + ChannelKey(t, 1999))};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tuner = PathTo(c.name);
    std::vector<SeededChannel> seeded;
    for (const std::int32_t channel : c.present) {
      const std::string number = std::to_string(channel);
      seeded.push_back(Channel(channel, "Name " + number, "data " + number));
    }
    SeedTuner(tuner, Dword(static_cast<std::uint32_t>(c.highest)), seeded);
    UsePath(tuner);

    EXPECT_EQ(Read(), "no failure");

    // Missing keys do not make a read incomplete, even when none of the channels could be opened.
    EXPECT_TRUE(gotThrough_);
    EXPECT_EQ(window_.Events(), c.shown(tuner));
    EXPECT_EQ(table_.RowChannels, c.present);
    // Missing channels have entries too, though no rows.
    EXPECT_EQ(table_.Channels.size(), static_cast<std::size_t>(c.highest + 1));
  }
}

TEST_P(TunerStoreTest, ASecondPathRebuildsTheRowsAndKeepsTheEntriesOfItsMissingKeys) {
  const std::string first = PathTo("First");
  const std::string second = PathTo("Second");
  SeedThreeChannels(first);
  SeedTuner(second, Dword(2), {Channel(0, "Second 0", "s0"), Channel(2, "Second 2", "s2")});
  UsePath(first);
  ASSERT_EQ(Read(), "no failure");

  AfterAnEdit();
  // Set directly, because UsePath would also empty the table, and entry 1 from the first path has
  // to survive.
  path_ = second;
  EXPECT_EQ(Read(), "no failure");

  EXPECT_EQ(window_.Events(), (std::vector<WindowEvent>{WindowEvent::Error(
                                  "Registry not found: " + ChannelKey(second, 1))}));
  EXPECT_EQ(
      StateOf(table_),
      (TableState{2, {{"Second 0", "s0"}, {"Name 1", "data 1"}, {"Second 2", "s2"}}, {0, 2}}));
}

TEST_P(TunerStoreTest, AValueOfAnotherTypeStopsTheReadAtItsChannelAndSaveWritesOnlyWhatWasRead) {
  struct Case {
    const char* name;
    SeededChannel bad;
    const char* failure;
    // What entry 1 holds once the read has stopped. The name is taken over before the data is
    // read, so bad data leaves the new name beside the old data.
    test_support::Entry entry1;
  };
  const std::vector<Case> cases = {
      {"Name",
       {1, Dword(7), Sz("data 1")},
       "Invalid data type for 'Channel Name'",
       {"Old 1", "old data 1"}},
      {"Data",
       {1, Sz("Name 1"), Typed(ValueType::Binary, "\1\2")},
       "Invalid data type for '1'",
       {"Name 1", "old data 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tuner = PathTo(c.name);
    const std::vector<SeededChannel> seeded = {Channel(0, "Name 0", "data 0"), c.bad,
                                               Channel(2, "Name 2", "data 2"),
                                               Channel(3, "Name 3", "data 3")};
    SeedTuner(tuner, Dword(3), seeded);
    UsePath(tuner);
    LoadEarlierTable();

    EXPECT_EQ(Read(), c.failure);

    EXPECT_TRUE(rowsReplaced_);
    EXPECT_EQ(window_.Events(), std::vector<WindowEvent>{});
    // Channel 1 gets no row although its key opened, and channels 2 and 3 are never reached. Entry
    // 3 is empty because the earlier table had only three entries.
    EXPECT_EQ(
        StateOf(table_),
        (TableState{3, {{"Name 0", "data 0"}, c.entry1, {"Old 2", "old data 2"}, {"", ""}}, {0}}));

    AfterAnEdit();
    table_.Channels[0].Name = "Renamed 0";
    // Entries without a row are changed as well, so that a save going by entries instead of rows
    // would show in the registry.
    for (auto& entry : table_.Channels) {
      entry.Data = "changed";
    }
    EXPECT_EQ(Save(), "no failure");
    EXPECT_EQ(window_.Events(), (std::vector{WindowEvent::SaveDisabled()}));
    EXPECT_EQ(Stored(tuner, 0), AsWritten("Renamed 0", "changed"));
    for (const SeededChannel& channel : {seeded[1], seeded[2], seeded[3]}) {
      SCOPED_TRACE(channel.number);
      EXPECT_EQ(Stored(tuner, channel.number), std::pair(channel.name, channel.data));
    }
  }
}

TEST_P(TunerStoreTest, SaveWritesNameAndDataOfEveryRowAsRegSzAndNothingElse) {
  SeedTuner(Tuner(), Dword(2),
            {Channel(0, "Name 0", "data 0"),
             {1, Typed(ValueType::ExpandString, std::string("%TV%\0", 5)), Sz("data 1")},
             Channel(2, "Name 2", "data 2")});
  // A value that neither command knows; it must outlive the save.
  Registry().SetValue(ChannelKey(Tuner(), 1), "Fine Tune", Dword(12));
  ASSERT_EQ(Read(), "no failure");
  channels::SwapChannels(table_.Channels, 0, 2);
  // After the swap, entry 2 holds the former channel 0. The new data has bytes beyond ASCII and a
  // zero in the middle; all four must be stored, plus the ending zero, which makes five.
  table_.Channels[2].Data = std::string("\x80\xff\0x", 4);

  AfterAnEdit();
  EXPECT_EQ(Save(), "no failure");

  EXPECT_EQ(window_.Events(), (std::vector{WindowEvent::SaveDisabled()}));
  EXPECT_EQ(Stored(Tuner(), 0), AsWritten("Name 2", "data 2"));
  // The name was seeded as an expandable string and comes back as a plain one, its text still
  // unexpanded.
  EXPECT_EQ(Stored(Tuner(), 1), AsWritten("%TV%", "data 1"));
  EXPECT_EQ(Stored(Tuner(), 2),
            (test_support::StoredChannel{
                Sz("Name 0"), Typed(ValueType::String, std::string("\x80\xff\0x\0", 5))}));
  EXPECT_EQ(Registry().Value(ChannelKey(Tuner(), 1), "Fine Tune"), Dword(12));
  EXPECT_EQ(Registry().Value(Tuner(), "Channel Range"), Dword(2));
  EXPECT_FALSE(Registry().KeyExists(ChannelKey(Tuner(), 3)));
}

TEST_P(TunerStoreTest, SaveUnderAChangedPathCreatesEveryKeyAlongIt) {
  SeedThreeChannels(Tuner());
  ASSERT_EQ(Read(), "no failure");
  const std::string elsewhere = PathTo("Elsewhere\\Deeper\\Tuner");
  // Only the path changes; the table keeps what was read from the first tuner key.
  path_ = elsewhere;

  AfterAnEdit();
  EXPECT_EQ(Save(), "no failure");

  EXPECT_EQ(window_.Events(), (std::vector{WindowEvent::SaveDisabled()}));
  EXPECT_TRUE(Registry().KeyExists(PathTo("Elsewhere\\Deeper")));
  for (std::int32_t channel = 0; channel <= 2; ++channel) {
    SCOPED_TRACE(channel);
    const std::string number = std::to_string(channel);
    EXPECT_EQ(Stored(elsewhere, channel), AsWritten("Name " + number, "data " + number));
  }
  // Save writes channel keys only, so the new tuner key has no range, and a read of it would fail
  // as in the Missing case above.
  EXPECT_EQ(Registry().Value(elsewhere, "Channel Range"), std::nullopt);
}

// Runs each test once for each kind of registry, with the kind's name as part of the test's name.
INSTANTIATE_TEST_SUITE_P(Registry, TunerStoreTest, testing::ValuesIn(test_support::RegistryKinds()),
                         test_support::RegistryKindName);

}  // namespace
