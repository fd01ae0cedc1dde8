// Failures only the in-memory registry can bring about on demand.
#include "tests/core/TunerStoreFixture.h"
#include "tests/support/MemoryRegistryUnderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using test_support::AsWritten;
using test_support::StateOf;
using test_support::StoredChannel;
using test_support::TableState;
using test_support::WindowEvent;

// Gives the store tests access to the faults of the in-memory registry, and checks at the end of
// each test that the store closed every key it opened, also after a read or save that failed
// midway.
class TunerStoreFaultTest : public test_support::TunerStoreFixture {
 protected:
  ~TunerStoreFaultTest() override {
    EXPECT_EQ(Memory().OpenHandleCount(), 0u) << "handles left open";
  }

  // The suite runs on the in-memory registry alone (see its instantiation below).
  test_support::MemoryRegistry& Memory() {
    // The cast is not checked at run time, so it holds only while the instantiation names the
    // in-memory registry and no other kind.
    return static_cast<test_support::MemoryRegistryUnderTest&>(Registry()).Memory();
  }
};

TEST_P(TunerStoreFaultTest, ATunerKeyWithoutFullAccessWarnsAndChangesNothing) {
  SeedThreeChannels(Tuner());
  // The keys are there, so what the read meets is the refusal and not a missing tuner.
  Memory().DenyAccess(Tuner());
  LoadEarlierTable();

  EXPECT_EQ(Read(), "no failure");

  EXPECT_FALSE(rowsReplaced_);
  EXPECT_EQ(window_.Events(), (std::vector{WindowEvent::Warning("Invalid registry name!")}));
  EXPECT_EQ(StateOf(table_), EarlierState());
}

TEST_P(TunerStoreFaultTest, AChannelKeyWithoutFullAccessIsReportedAndTheReadGoesOn) {
  SeedThreeChannels(Tuner());
  // Refusing one channel costs that channel alone, whereas a refused tuner key, as above, leaves
  // the whole table as it was.
  Memory().DenyAccess(ChannelKey(Tuner(), 1));
  LoadEarlierTable();

  EXPECT_EQ(Read(), "no failure");

  ExpectChannelOneReportedAndSkipped();
}

TEST_P(TunerStoreFaultTest, AValueThatCannotBeReadStopsTheReadAtItsChannel) {
  struct Case {
    const char* name;
    const char* value;
    const char* failure;
    // What entry 1 holds afterwards. The name is stored before the data is read, so a failing name
    // leaves the old entry whole, while failing data leaves the new name beside the old data.
    test_support::Entry entry1;
  };
  const Case cases[] = {
      {"Name", "Channel Name", "Failed to get data for 'Channel Name'", {"Old 1", "old data 1"}},
      {"Data", "1", "Failed to get data for '1'", {"Name 1", "old data 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a tuner key of its own, so the fault set for one is not met by the next.
    const std::string tuner = PathTo(c.name);
    SeedThreeChannels(tuner);
    Memory().FailDataRead(ChannelKey(tuner, 1), c.value);
    UsePath(tuner);
    LoadEarlierTable();

    EXPECT_EQ(Read(), c.failure);

    EXPECT_TRUE(rowsReplaced_);
    EXPECT_EQ(window_.Events(), std::vector<WindowEvent>{});
    // Channel 0 was read before the failure and is the only row. Channel 2 was not reached and
    // keeps its old entry.
    EXPECT_EQ(StateOf(table_),
              (TableState{2, {{"Name 0", "data 0"}, c.entry1, {"Old 2", "old data 2"}}, {0}}));
  }
}

TEST_P(TunerStoreFaultTest, AChannelKeyThatCannotBeCreatedIsReportedAndTheSaveGoesOn) {
  SeedThreeChannels(Tuner());
  ASSERT_EQ(Read(), "no failure");
  const std::string elsewhere = PathTo("Elsewhere");
  Memory().DenyAccess(ChannelKey(elsewhere, 1));
  // The table was read from one tuner and is saved to another that has no channel keys yet, so the
  // save has to create each of them.
  path_ = elsewhere;

  AfterAnEdit();
  EXPECT_EQ(Save(), "no failure");

  EXPECT_EQ(window_.Events(),
            (std::vector<WindowEvent>{
                WindowEvent::SaveDisabled(),
                WindowEvent::Error("Registry not found: " + ChannelKey(elsewhere, 1))}));
  EXPECT_EQ(Stored(elsewhere, 0), AsWritten("Name 0", "data 0"));
  EXPECT_FALSE(Registry().KeyExists(ChannelKey(elsewhere, 1)));
  EXPECT_EQ(Stored(elsewhere, 2), AsWritten("Name 2", "data 2"));
}

// Keys a save cannot create: the first three get a box each as the save meets them, the
// others one box that sums them up once the save is through.
TEST_P(TunerStoreFaultTest, SaveShowsThreeKeysItCannotCreateOneByOneAndSumsUpTheRest) {
  using Shown = std::vector<WindowEvent>;
  // Refused to the tuner key itself, which refuses every key below it.
  const std::int32_t tunerKey = -1;
  struct Case {
    const char* name;
    std::int32_t rows;
    std::vector<std::int32_t> denied;
    // A function, because the messages contain the tuner's path, which is known only once the case
    // runs.
    std::function<Shown(const std::string&)> shown;
  };
  // SaveDisabled comes as soon as channel 0 is dealt with, whether saved or refused: a box for
  // channel 0 precedes it and the others follow. With 2000 keys refused, channels 0 to 2 get a box
  // each, which leaves 3 to 1999, or 1,997 keys, for the summary. A single key left over is named
  // without a range.
  const std::vector<Case> cases = {
      {"NoneDenied", 3, {}, [](const std::string&) { return Shown{WindowEvent::SaveDisabled()}; }},
      {"OneDenied", 3, {1},
       [](const std::string& t) { return Shown{WindowEvent::SaveDisabled(), NotFound(t, 1)}; }},
      {"ThreeDenied", 6, {0, 3, 5},
       [](const std::string& t) {
         return Shown{NotFound(t, 0), WindowEvent::SaveDisabled(), NotFound(t, 3), NotFound(t, 5)};
       }},
      {"FourDenied", 7, {1, 2, 4, 6},
       [](const std::string& t) {
         return Shown{WindowEvent::SaveDisabled(), NotFound(t, 1), NotFound(t, 2), NotFound(t, 4),
                      WindowEvent::Error("Registry not found: 1 more key, " + ChannelKey(t, 6))};
       }},
      {"TwoThousandDenied", 2000, {tunerKey},
       [](const std::string& t) {
         return Shown{NotFound(t, 0), WindowEvent::SaveDisabled(), NotFound(t, 1), NotFound(t, 2),
                      WindowEvent::Error("Registry not found: 1,997 more keys, from " +
                                         ChannelKey(t, 3) + " to " + ChannelKey(t, 1999))};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tuner = PathTo(c.name);
    UsePath(tuner);
    // The number of the last channel, not a count: 6 for seven rows.
    table_.ChannelRange = c.rows - 1;
    for (std::int32_t channel = 0; channel < c.rows; ++channel) {
      const std::string number = std::to_string(channel);
      table_.Channels.push_back({"Name " + number, "data " + number});
      table_.RowChannels.push_back(channel);
    }
    const auto denied = [&c](std::int32_t channel) {
      return std::find(c.denied.begin(), c.denied.end(), channel) != c.denied.end() ||
             c.denied == std::vector{tunerKey};
    };
    for (const std::int32_t channel : c.denied) {
      Memory().DenyAccess(channel == tunerKey ? tuner : ChannelKey(tuner, channel));
    }

    EXPECT_EQ(Save(), "no failure");

    // Refused keys do not end the save, so no failure is thrown, yet it counts as having got
    // through only if none was refused.
    EXPECT_EQ(gotThrough_, c.denied.empty());
    EXPECT_EQ(window_.Events(), c.shown(tuner));
    for (std::int32_t channel = 0; channel < c.rows; ++channel) {
      SCOPED_TRACE(channel);
      // Keys after a refused one exist too, which shows that the save went on past it.
      EXPECT_EQ(Registry().KeyExists(ChannelKey(tuner, channel)), !denied(channel));
    }
    Memory().ClearFaults();
  }
}

// A save goes channel by channel, the name before the data, and what it wrote before the failure
// stays. If the data of channel 0 cannot be written, its new name is stored beside its old data.
// SaveDisabled appears only once channel 0 is complete, so a failure in that channel shows no
// event at all.
TEST_P(TunerStoreFaultTest, AValueThatCannotBeWrittenStopsTheSaveThere) {
  const StoredChannel old0 = AsWritten("Name 0", "data 0");
  const StoredChannel old1 = AsWritten("Name 1", "data 1");
  const StoredChannel new0 = AsWritten("New 0", "new data 0");
  struct Case {
    const char* name;
    std::int32_t channel;
    const char* value;
    std::vector<WindowEvent> events;
    StoredChannel stored0;
    StoredChannel stored1;
  };
  const std::vector<Case> cases = {
      {"FirstName", 0, "Channel Name", {}, old0, old1},
      {"FirstData", 0, "0", {}, {new0.first, old0.second}, old1},
      {"SecondName", 1, "Channel Name", {WindowEvent::SaveDisabled()}, new0, old1},
      {"SecondData",
       1,
       "1",
       {WindowEvent::SaveDisabled()},
       new0,
       {test_support::Sz("New 1"), old1.second}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tuner = PathTo(c.name);
    SeedThreeChannels(tuner);
    UsePath(tuner);
    ASSERT_EQ(Read(), "no failure");
    for (std::size_t n = 0; n < table_.Channels.size(); ++n) {
      // Every entry differs from what is stored, so each value shows whether the save reached it.
      table_.Channels[n] = {"New " + std::to_string(n), "new data " + std::to_string(n)};
    }
    Memory().FailWrite(ChannelKey(tuner, c.channel), c.value);

    AfterAnEdit();
    EXPECT_EQ(Save(), std::string("Failed to set data for '") + c.value + "'");

    EXPECT_EQ(window_.Events(), c.events);
    EXPECT_EQ(Stored(tuner, 0), c.stored0);
    EXPECT_EQ(Stored(tuner, 1), c.stored1);
    // The last channel still has its old values: nothing is written after the failure.
    EXPECT_EQ(Stored(tuner, 2), AsWritten("Name 2", "data 2"));
  }
}

// A failure that ends a read after it met more missing keys than get a box of their own: the
// keys came before the failure, so the box that sums them up comes before the failure report.
TEST_P(TunerStoreFaultTest, AReadFailureAfterManyMissingKeysShowsTheirSummaryFirst) {
  struct Case {
    const char* name;
    // The channel whose data cannot be read; the keys between channel 0 and it are missing.
    std::int32_t failing;
    bool summed;  // keys 4 and 5 missing too
  };
  // With channel 3 failing, keys 1 and 2 are missing and each has its own box. With channel 6
  // failing, 1 to 3 have theirs and the summary covers the two left, 4 and 5.
  const Case cases[] = {{"TwoMissing", 3, false}, {"FiveMissing", 6, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tuner = PathTo(c.name);
    // A readable channel follows the failing one, so a read that went on after the failure would
    // add a row for it.
    SeedTuner(tuner, test_support::Dword(static_cast<std::uint32_t>(c.failing + 1)),
              {test_support::Channel(0, "Name 0", "data 0"),
               test_support::Channel(c.failing, "Name", "data"),
               test_support::Channel(c.failing + 1, "Name", "data")});
    Memory().FailDataRead(ChannelKey(tuner, c.failing), std::to_string(c.failing));
    UsePath(tuner);

    EXPECT_EQ(Read(), "Failed to get data for '" + std::to_string(c.failing) + "'");

    EXPECT_FALSE(gotThrough_);
    EXPECT_EQ(table_.RowChannels, std::vector<std::int32_t>{0});
    std::vector<WindowEvent> events;
    // At most three single boxes, and none for the failing channel, whose key exists.
    for (std::int32_t channel = 1; channel <= 3 && channel < c.failing; ++channel) {
      events.push_back(NotFound(tuner, channel));
    }
    if (c.summed) {
      events.push_back(WindowEvent::Error("Registry not found: 2 more keys, from " +
                                          ChannelKey(tuner, 4) + " to " + ChannelKey(tuner, 5)));
    }
    EXPECT_EQ(window_.Events(), events);
    Memory().ClearFaults();
  }
}

TEST_P(TunerStoreFaultTest, ASaveFailureAfterManyKeysItCannotCreateShowsTheirSummaryFirst) {
  const std::string tuner = PathTo("Tuner");
  for (std::int32_t channel = 0; channel < 7; ++channel) {
    table_.Channels.push_back({"Name", "data"});
    table_.RowChannels.push_back(channel);
    // Keys 0 to 4 are refused, channel 5 fails on its name, and channel 6 has no fault, so that
    // only the stop can keep it from being saved.
    if (channel < 5) {
      Memory().DenyAccess(ChannelKey(tuner, channel));
    }
  }
  table_.ChannelRange = 6;
  Memory().FailWrite(ChannelKey(tuner, 5), "Channel Name");

  EXPECT_EQ(Save(), "Failed to set data for 'Channel Name'");

  EXPECT_FALSE(gotThrough_);
  // Of the five refused keys three have a box, and the summary of 3 and 4 is shown although the
  // save ends by an exception.
  EXPECT_EQ(window_.Events(),
            (std::vector<WindowEvent>{
                NotFound(tuner, 0), WindowEvent::SaveDisabled(), NotFound(tuner, 1),
                NotFound(tuner, 2),
                WindowEvent::Error("Registry not found: 2 more keys, from " +
                                   ChannelKey(tuner, 3) + " to " + ChannelKey(tuner, 4))}));
  EXPECT_FALSE(Registry().KeyExists(ChannelKey(tuner, 6)));
}

// One kind only, since Memory() casts to it and each test sets its faults there.
INSTANTIATE_TEST_SUITE_P(Memory, TunerStoreFaultTest,
                         testing::Values(test_support::RegistryKind{
                             "Memory", &test_support::MakeMemoryRegistry}),
                         test_support::RegistryKindName);

}  // namespace
