// What only the in-memory registry has: its handle count, its faults and its guard against
// stale handles, on which the other tests rely.
#include "tests/support/MemoryRegistry.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using channels::RawKey;
using channels::ValueType;
using test_support::MemoryRegistry;

TEST(MemoryRegistryTest, EveryHandleCountsUntilItIsClosedAndTheRootNever) {
  MemoryRegistry registry;
  registry.AddKey("Tuner");
  RawKey first = 0;
  RawKey second = 0;
  ASSERT_TRUE(registry.OpenKey(registry.Root(), "Tuner", first));
  ASSERT_TRUE(registry.CreateKey(registry.Root(), "Tuner", second));
  EXPECT_NE(first, second);
  EXPECT_EQ(registry.OpenHandleCount(), 2u);

  registry.CloseKey(first);
  // Closing the root must be harmless: the count falls only for `first`, and the root handle still
  // opens keys afterwards.
  registry.CloseKey(registry.Root());
  EXPECT_EQ(registry.OpenHandleCount(), 1u);
  RawKey again = 0;
  EXPECT_TRUE(registry.OpenKey(registry.Root(), "Tuner", again));
  registry.CloseKey(again);
  registry.CloseKey(second);
  EXPECT_EQ(registry.OpenHandleCount(), 0u);
}

TEST(MemoryRegistryTest, AHandleThatIsNotOpenIsATestFailure) {
  MemoryRegistry registry;
  registry.AddKey("Tuner");
  RawKey key = 0;
  ASSERT_TRUE(registry.OpenKey(registry.Root(), "Tuner", key));
  registry.CloseKey(key);

  // The macro passes only if its statement raises exactly one non-fatal failure containing the
  // text, so a stale handle must be reported once per call.
  EXPECT_NONFATAL_FAILURE(registry.CloseKey(key), "not open");
  ValueType type = ValueType::None;
  std::uint32_t size = 0;
  // The inner check has to hold: a result other than Failed would add a second failure, and the
  // macro would reject the pair.
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(registry.QueryValue(key, "Channel Range", type, nullptr, size),
                                    channels::QueryResult::Failed),
                          "not open");
}

TEST(MemoryRegistryTest, FaultsHitOnlyTheirOwnValueOrKeyWhateverTheCase) {
  MemoryRegistry registry;
  registry.SetRaw("A", "Read", test_support::Sz("abc"));
  registry.AddKey("B");
  // The faults are named in another case than the values, and this one is set before A has a value
  // "Write" at all.
  registry.FailWrite("a", "WRITE");
  registry.FailDataRead("A", "read");
  registry.DenyAccess("A\\Locked");

  RawKey a = 0;
  RawKey b = 0;
  ASSERT_TRUE(registry.OpenKey(registry.Root(), "A", a));
  ASSERT_TRUE(registry.OpenKey(registry.Root(), "B", b));
  const unsigned char byte = 1;
  EXPECT_FALSE(registry.SetValue(a, "Write", ValueType::Binary, &byte, 1));
  EXPECT_TRUE(registry.SetValue(a, "Other", ValueType::Binary, &byte, 1));
  EXPECT_TRUE(registry.SetValue(b, "Write", ValueType::Binary, &byte, 1));
  EXPECT_EQ(registry.Raw("A", "Write"), std::nullopt);

  ValueType type = ValueType::None;
  std::uint32_t size = 0;
  // Asking for the size alone, with a null buffer, gets past the data fault: "abc" and its
  // terminating zero make 4 bytes.
  EXPECT_EQ(registry.QueryValue(a, "Read", type, nullptr, size), channels::QueryResult::Done);
  EXPECT_EQ(size, 4u);
  unsigned char buffer[4] = {};
  // `size` is 4 and so is the buffer, so the failure comes from the fault and not from lack of
  // room.
  EXPECT_EQ(registry.QueryValue(a, "Read", type, buffer, size), channels::QueryResult::Failed);
  EXPECT_EQ(registry.QueryValue(b, "Read", type, buffer, size), channels::QueryResult::Missing);

  RawKey locked = 0;
  EXPECT_FALSE(registry.OpenKey(a, "LOCKED", locked));
  // Access is denied on the way to a deeper key too, and the attempt must not create the locked
  // key.
  EXPECT_FALSE(registry.CreateKey(registry.Root(), "A\\Locked\\Below", locked));
  EXPECT_FALSE(registry.HasKey("A\\Locked"));
  RawKey open = 0;
  EXPECT_TRUE(registry.CreateKey(a, "Open", open));

  for (const RawKey key : {a, b, open}) {
    registry.CloseKey(key);
  }
}

TEST(MemoryRegistryTest, AValueSetToChangeIsReplacedEachTimeAQueryFindsItTooLarge) {
  MemoryRegistry registry;
  registry.SetRaw("A", "Name", test_support::Sz("abcdef"));
  // Each query that finds the value too large brings in the next replacement, but reports the size
  // of the value it found: 7 bytes for "abcdef", then 9 for "abcdefgh". The 2 bytes of "x" then
  // fit.
  registry.ChangeWhenFoundTooLarge("a", "NAME", {test_support::Sz("abcdefgh"), test_support::Sz("x")});
  RawKey a = 0;
  ASSERT_TRUE(registry.OpenKey(registry.Root(), "A", a));
  ValueType type = ValueType::None;
  unsigned char buffer[4] = {};
  std::uint32_t size = sizeof buffer;
  EXPECT_EQ(registry.QueryValue(a, "Name", type, buffer, size), channels::QueryResult::MoreData);
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(registry.Raw("A", "Name"), test_support::Sz("abcdefgh"));
  // `size` carries the room in and the value's size out, so it is reset before each query; left at
  // 7 it would claim more than the 4 bytes of `buffer`.
  size = sizeof buffer;
  EXPECT_EQ(registry.QueryValue(a, "Name", type, buffer, size), channels::QueryResult::MoreData);
  EXPECT_EQ(size, 9u);
  EXPECT_EQ(registry.Raw("A", "Name"), test_support::Sz("x"));
  size = sizeof buffer;
  EXPECT_EQ(registry.QueryValue(a, "Name", type, buffer, size), channels::QueryResult::Done);
  EXPECT_EQ(size, 2u);
  registry.CloseKey(a);
}

TEST(MemoryRegistryTest, AValueFoundTooLargeReportsTheSizeItWasSetToAndEndsAReaderCaughtInALoop) {
  using Report = MemoryRegistry::SizeReport;
  MemoryRegistry registry;
  registry.SetRaw("A", "Name", test_support::Sz("abcdefgh"));
  RawKey a = 0;
  ASSERT_TRUE(registry.OpenKey(registry.Root(), "A", a));
  ValueType type = ValueType::None;
  unsigned char buffer[4] = {};
  struct Case {
    Report report;
    std::uint32_t reported;
  };
  // The value takes 9 bytes against a buffer of 4, so each query must answer MoreData while giving
  // a size no larger than the buffer.
  for (const Case& c : {Case{Report::BufferSize, 4}, Case{Report::Zero, 0},
                        Case{Report::OneLessThanBuffer, 3}}) {
    registry.ReportNoLargerSize("a", "NAME", c.report);
    std::uint32_t size = sizeof buffer;
    EXPECT_EQ(registry.QueryValue(a, "Name", type, buffer, size), channels::QueryResult::MoreData);
    EXPECT_EQ(size, c.reported);
  }
  std::uint32_t size = 0;
  EXPECT_EQ(registry.QueryValue(a, "Name", type, nullptr, size), channels::QueryResult::Done);
  EXPECT_EQ(size, 9u) << "a query of the size alone is answered as ever";

  EXPECT_NONFATAL_FAILURE(
      {
        channels::QueryResult result = channels::QueryResult::MoreData;
        for (int query = 0; query < 100 && result == channels::QueryResult::MoreData; ++query) {
          // Resetting the room keeps the buffer too small for each retry. The bound of 100 ends
          // the loop even if the registry never answers Failed.
          size = sizeof buffer;
          result = registry.QueryValue(a, "Name", type, buffer, size);
        }
        EXPECT_EQ(result, channels::QueryResult::Failed);
      },
      "found too large for its buffer 32 times in a row");
  registry.CloseKey(a);
}

}  // namespace
