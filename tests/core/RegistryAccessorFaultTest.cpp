// Races and failures of reading a value that only the in-memory registry can bring about on
// demand.
#include "channels/RegistryAccessor.h"
#include "tests/support/Checks.h"
#include "tests/support/MemoryRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using channels::RegistryAccessor;
using test_support::FailureOf;
using test_support::StoredValue;
using test_support::Sz;

std::string Repeated(char c, std::size_t length) {
  return std::string(length, c);
}

class RegistryAccessorFaultTest : public testing::Test {
 protected:
  RegistryAccessorFaultTest() { registry_.SetRaw("Tuner\\1", "Channel Name", Sz("Name 1")); }
  ~RegistryAccessorFaultTest() override { EXPECT_EQ(registry_.OpenHandleCount(), 0u); }

  // The value read by an accessor of its own, whose buffer no earlier read has grown.
  std::string ReadString(const std::string& name) {
    RegistryAccessor accessor(registry_, registry_.Root());
    EXPECT_TRUE(accessor.OpenKey("Tuner\\1", false));
    return accessor.ReadString(name);
  }

  test_support::MemoryRegistry registry_;
};

// Another program may write a value between the query that finds it too large and the one
// that reads it: what is read is the value as it is then, whole.
TEST_F(RegistryAccessorFaultTest, AValueThatChangesBetweenItsQueriesIsReadWholeAsItIsLast) {
  struct Case {
    const char* name;
    StoredValue first;
    std::vector<StoredValue> later;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"GrowsOnce", Sz(Repeated('a', 300)), {Sz(Repeated('b', 600))}, Repeated('b', 600)},
      {"GrowsTwice",
       Sz(Repeated('a', 300)),
       {Sz(Repeated('b', 600)), Sz(Repeated('c', 5000))},
       Repeated('c', 5000)},
      {"GrowsByOneByte", Sz(Repeated('a', 300)), {Sz(Repeated('b', 301))}, Repeated('b', 301)},
      {"Shrinks", Sz(Repeated('a', 300)), {Sz("short")}, "short"},
      {"BecomesEmpty", Sz(Repeated('a', 300)), {test_support::Typed(channels::ValueType::String, "")},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry_.SetRaw("Tuner\\1", c.name, c.first);
    registry_.ChangeWhenFoundTooLarge("Tuner\\1", c.name, c.later);
    EXPECT_EQ(ReadString(c.name), c.text);
  }
}

TEST_F(RegistryAccessorFaultTest, AValueThatCannotBeReadFailsWhetherItFitsOrNot) {
  registry_.SetRaw("Tuner\\1", "Large", Sz(Repeated('a', 1000)));
  registry_.SetRaw("Tuner\\1", "Count", test_support::Dword(3));
  for (const char* name : {"Channel Name", "Large", "Count"}) {
    registry_.FailDataRead("Tuner\\1", name);
  }
  RegistryAccessor accessor(registry_, registry_.Root());
  ASSERT_TRUE(accessor.OpenKey("Tuner\\1", false));
  EXPECT_EQ(FailureOf([&] { accessor.ReadString("Channel Name"); }),
            "Failed to get data for 'Channel Name'");
  EXPECT_EQ(FailureOf([&] { accessor.ReadString("Large"); }), "Failed to get data for 'Large'");
  EXPECT_EQ(FailureOf([&] { accessor.ReadInteger("Count"); }), "Failed to get data for 'Count'");
}

// A backend that cannot tell how large a value is reports no larger size than the buffer it
// was given: the reader grows the buffer by itself until the value fits, and reads it whole.
TEST(RegistryAccessorSizeFallbackTest, AValueIsReadWholeWhenTheBackendReportsNoLargerSize) {
  using Report = test_support::MemoryRegistry::SizeReport;
  struct Case {
    const char* name;
    Report report;
    std::size_t length;  // of the text, without its NUL
  };
  const Case cases[] = {
      {"TheBufferSize", Report::BufferSize, 3000},
      {"Zero", Report::Zero, 3000},
      {"OneByteLess", Report::OneLessThanBuffer, 3000},
      {"OneByteMoreThanTheFirstBuffer", Report::BufferSize, 256},
      {"ALongOne", Report::Zero, 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::MemoryRegistry registry;
    registry.SetRaw("Tuner\\1", c.name, Sz(Repeated('n', c.length)));
    registry.ReportNoLargerSize("Tuner\\1", c.name, c.report);
    RegistryAccessor accessor(registry, registry.Root());
    ASSERT_TRUE(accessor.OpenKey("Tuner\\1", false));
    std::string read;
    EXPECT_EQ(FailureOf([&] { read = accessor.ReadString(c.name); }), "no failure");
    EXPECT_EQ(read, Repeated('n', c.length));
    accessor.CloseKey();
    EXPECT_EQ(registry.OpenHandleCount(), 0u);
  }
}

}  // namespace
