// Failures only the in-memory registry can bring about on demand.
#include "tests/core/TunerStoreFixture.h"
#include "tests/support/MemoryRegistryUnderTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using test_support::AsWritten;
using test_support::StateOf;
using test_support::StoredChannel;
using test_support::TableState;
using test_support::WindowEvent;

class TunerStoreFaultTest : public test_support::TunerStoreFixture {
 protected:
  ~TunerStoreFaultTest() override {
    EXPECT_EQ(Memory().OpenHandleCount(), 0u) << "handles left open";
  }

  test_support::MemoryRegistry& Memory() {
    return dynamic_cast<test_support::MemoryRegistryUnderTest&>(Registry()).Memory();
  }
};

TEST_P(TunerStoreFaultTest, ATunerKeyWithoutFullAccessWarnsAndChangesNothing) {
  SeedThreeChannels(Tuner());
  Memory().DenyAccess(Tuner());
  LoadEarlierTable();

  EXPECT_EQ(Read(), "no failure");

  EXPECT_EQ(window_.Events(), (std::vector{WindowEvent::Warning("Invalid registry name!")}));
  EXPECT_EQ(StateOf(table_), EarlierState());
}

TEST_P(TunerStoreFaultTest, AChannelKeyWithoutFullAccessIsReportedAndTheReadGoesOn) {
  SeedThreeChannels(Tuner());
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
    test_support::Entry entry1;
  };
  const Case cases[] = {
      {"Name", "Channel Name", "Failed to get data for 'Channel Name'", {"Old 1", "old data 1"}},
      {"Data", "1", "Failed to get data for '1'", {"Name 1", "old data 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tuner = PathTo(c.name);
    SeedThreeChannels(tuner);
    Memory().FailDataRead(ChannelKey(tuner, 1), c.value);
    UsePath(tuner);
    LoadEarlierTable();

    EXPECT_EQ(Read(), c.failure);

    EXPECT_EQ(window_.Events(),
              (std::vector{WindowEvent::RemoveAllRows(), WindowEvent::Row(0, "Name 0")}));
    EXPECT_EQ(StateOf(table_),
              (TableState{2, {{"Name 0", "data 0"}, c.entry1, {"Old 2", "old data 2"}}, {0}}));
  }
}

TEST_P(TunerStoreFaultTest, AChannelKeyThatCannotBeCreatedIsReportedAndTheSaveGoesOn) {
  SeedThreeChannels(Tuner());
  ASSERT_EQ(Read(), "no failure");
  const std::string elsewhere = PathTo("Elsewhere");
  Memory().DenyAccess(ChannelKey(elsewhere, 1));
  window_.SetPath(elsewhere);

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
      table_.Channels[n] = {"New " + std::to_string(n), "new data " + std::to_string(n)};
    }
    Memory().FailWrite(ChannelKey(tuner, c.channel), c.value);

    AfterAnEdit();
    EXPECT_EQ(Save(), std::string("Failed to set data for '") + c.value + "'");

    EXPECT_EQ(window_.Events(), c.events);
    EXPECT_EQ(Stored(tuner, 0), c.stored0);
    EXPECT_EQ(Stored(tuner, 1), c.stored1);
    EXPECT_EQ(Stored(tuner, 2), AsWritten("Name 2", "data 2"));
  }
}

INSTANTIATE_TEST_SUITE_P(Memory, TunerStoreFaultTest,
                         testing::Values(test_support::RegistryKind{
                             "Memory", &test_support::MakeMemoryRegistry}),
                         test_support::RegistryKindName);

}  // namespace
