/*
 * Drives a RegistryAccessor through opening, reading, writing and closing, once for each registry
 * kind that RegistryKinds() gives. Most values are put in place through Registry() and read
 * through the accessor, so its reads are checked against data it did not write; what WriteString
 * stores is fetched the other way round. Backend() and Root() are what the accessor works on,
 * while OpenKeys() and Queries() count its open keys and its raw queries. Each test opens a key
 * before it reads or writes, because names of values are looked up in the key the accessor holds
 * at that moment.
 */
#include "channels/RegistryAccessor.h"
#include "tests/support/Checks.h"
#include "tests/support/RegistryTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using channels::RegistryAccessor;
using channels::ValueType;
using test_support::FailureOf;
using test_support::StoredValue;
using test_support::Sz;
using test_support::Typed;

// Text of the length given whose bytes differ from one place to the next, so that a value
// put together from the wrong pieces cannot pass for the whole.
std::string Varied(std::size_t length) {
  std::string text;
  for (std::size_t at = 0; at < length; ++at) {
    // The pattern repeats after 23 bytes, which does not divide a buffer size such as 256: byte 0
    // is 'a' but byte 256 is 'd' (256 % 23 = 3), so a piece copied to the wrong place shows.
    text.push_back(static_cast<char>('a' + at % 23));
  }
  return text;
}

std::string HighBytes() {
  std::string text;
  // The counter is an int because an unsigned char could not pass 0xFF and the loop would never
  // end. The result is 128 bytes, each value once.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

// Keys A, A\B and C below the test's own key, each with a value "Id" that names it, so that
// reading "Id" tells which key the accessor holds.
class RegistryAccessorTest : public test_support::RegistryTest {
 protected:
  // Written through Registry() rather than the accessor, so accessor_ holds no key when a test
  // begins.
  RegistryAccessorTest() {
    for (const char* key : {"A", "A\\B", "C"}) {
      Registry().SetValue(PathTo(key), "Id", Sz(key));
    }
  }

  // Built after the base class and destroyed before it, so the backend and root it was given are
  // there for as long as it is.
  RegistryAccessor accessor_{Backend(), Root()};
};

TEST_P(RegistryAccessorTest, LeadingBackslashStartsAtTheRootEvenWithAKeyOpen) {
  ASSERT_TRUE(accessor_.OpenKey("\\" + PathTo("A"), false));
  EXPECT_EQ(accessor_.ReadString("Id"), "A");
  // A is open here: were the path taken from the open key, it would be sought below A, where there
  // is none, and the open would fail.
  ASSERT_TRUE(accessor_.OpenKey("\\" + PathTo("C"), false));
  EXPECT_EQ(accessor_.ReadString("Id"), "C");
}

TEST_P(RegistryAccessorTest, OtherPathsStartAtTheOpenKeyOrAtTheRootWhenNoneIsOpen) {
  ASSERT_TRUE(accessor_.OpenKey(PathTo("A"), false));
  // B exists only below A, so finding it by its bare name shows that the search began at the open
  // key.
  ASSERT_TRUE(accessor_.OpenKey("B", false));
  EXPECT_EQ(accessor_.ReadString("Id"), "A\\B");
  accessor_.CloseKey();
  // Works only because CloseKey came first. With A\B still open the same path would be sought
  // below it.
  ASSERT_TRUE(accessor_.OpenKey(PathTo("C"), false));
  EXPECT_EQ(accessor_.ReadString("Id"), "C");
}

TEST_P(RegistryAccessorTest, CreatingMakesEveryMissingKeyAlongThePathAndOpensTheLast) {
  ASSERT_TRUE(accessor_.OpenKey(PathTo("X\\Y\\Z"), true));
  // No key is opened in between, so the value can land in Z only if the create left the accessor
  // holding the last key of the path.
  accessor_.WriteString("Id", "Z");
  EXPECT_TRUE(Registry().KeyExists(PathTo("X")));
  EXPECT_TRUE(Registry().KeyExists(PathTo("X\\Y")));
  EXPECT_EQ(Registry().Value(PathTo("X\\Y\\Z"), "Id"), Sz("Z"));
}

TEST_P(RegistryAccessorTest, OpeningWithoutCreatingFailsOnAMissingKeyAndCreatesNothing) {
  EXPECT_FALSE(accessor_.OpenKey(PathTo("Missing\\Deeper"), false));
  EXPECT_FALSE(Registry().KeyExists(PathTo("Missing")));
  EXPECT_EQ(OpenKeys(), 0u);
}

TEST_P(RegistryAccessorTest, ASuccessfulOpenClosesThePreviousKeyAndAFailedOneKeepsIt) {
  ASSERT_TRUE(accessor_.OpenKey(PathTo("A"), false));
  // The leading backslash matters: without it the path would be sought below A and would fail for
  // that reason alone.
  EXPECT_FALSE(accessor_.OpenKey("\\" + PathTo("Missing"), false));
  EXPECT_EQ(OpenKeys(), 1u);
  EXPECT_EQ(accessor_.ReadString("Id"), "A");
  ASSERT_TRUE(accessor_.OpenKey("\\" + PathTo("C"), false));
  // One open key, not two: C has replaced A, whose handle was closed.
  EXPECT_EQ(OpenKeys(), 1u);
  EXPECT_EQ(accessor_.ReadString("Id"), "C");
}

// The edge cases turn on a first buffer of 256 bytes. Sz adds a NUL, so 255 characters take 256
// bytes and just fit, while 256 characters take 257 and do not; 256 bytes without a NUL fit again,
// and the text must then end with the data. A missing value and one of no bytes both give "", the
// latter whatever its type.
TEST_P(RegistryAccessorTest, ReadStringGivesTheTextUpToTheFirstNulUnexpanded) {
  struct Case {
    const char* name;
    std::optional<StoredValue> value;  // none: missing
    std::string text;
  };
  // The large values come first, so that what they leave in a reused buffer would show in the
  // shorter ones after them.
  const std::vector<Case> cases = {
      {"Large", Sz(Varied(20000)), Varied(20000)},
      {"LargeCutAtNul", Typed(ValueType::String, Varied(280) + '\0' + Varied(40)), Varied(280)},
      {"OneByteBeyondTheFirstBuffer", Sz(Varied(256)), Varied(256)},
      {"FillsTheFirstBuffer", Sz(Varied(255)), Varied(255)},
      {"FillsTheFirstBufferUnterminated", Typed(ValueType::String, Varied(256)), Varied(256)},
      {"Missing", std::nullopt, ""},
      {"Empty", Typed(ValueType::String, ""), ""},
      {"EmptyOfAnyType", Typed(ValueType::Binary, ""), ""},
      {"OnlyNul", Sz(""), ""},
      {"Plain", Sz("Channel 5"), "Channel 5"},
      {"Expand", Typed(ValueType::ExpandString, std::string("%SystemRoot%\\tv\0", 16)),
       "%SystemRoot%\\tv"},
      {"CutAtNul", Typed(ValueType::String, std::string("ab\0cd\0", 6)), "ab"},
      {"Unterminated", Typed(ValueType::String, "abc"), "abc"},
      {"HighBytes", Sz(HighBytes()), HighBytes()},
  };
  ASSERT_TRUE(accessor_.OpenKey(PathTo("C"), false));
  for (const Case& c : cases) {
    // A case without a value is not written, so its read meets a name that does not exist.
    if (c.value) {
      Registry().SetValue(PathTo("C"), c.name, *c.value);
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(accessor_.ReadString(c.name), c.text);
  }
}

// LargeBinary, at 1000 bytes, does not fit the first buffer, so the type is refused on that path
// as well as for the values that fit.
TEST_P(RegistryAccessorTest, ReadStringRefusesEveryTypeButTheTwoStringTypes) {
  const std::pair<const char*, StoredValue> cases[] = {
      {"Binary", Typed(ValueType::Binary, "abc")},
      {"Multi", Typed(ValueType::MultiString, std::string("a\0b\0\0", 5))},
      {"Qword", Typed(ValueType::Qword, std::string(8, '\1'))},
      {"Dword", test_support::Dword(5)},
      {"LargeBinary", Typed(ValueType::Binary, Varied(1000))},
  };
  ASSERT_TRUE(accessor_.OpenKey(PathTo("C"), false));
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    Registry().SetValue(PathTo("C"), name, value);
    // The failure leaves the key open: the next case reads from it without opening it again.
    EXPECT_EQ(FailureOf([&] { accessor_.ReadString(name); }),
              std::string("Invalid data type for '") + name + "'");
  }
}

// Each query is a round trip to the registry: a value that fits the buffer takes one, a
// larger one a second at its size; a value that is missing or empty takes one as well.
TEST_P(RegistryAccessorTest, ReadStringQueriesOnceForAValueThatFitsAndTwiceForALargerOne) {
  const std::pair<std::optional<StoredValue>, std::size_t> cases[] = {
      {Sz("Channel 5"), 1},
      {Sz(Varied(255)), 1},
      {std::nullopt, 1},
      {Typed(ValueType::String, ""), 1},
      {Sz(Varied(256)), 2},
      {Sz(Varied(20000)), 2},
      {Sz("After a large one"), 1},
  };
  ASSERT_TRUE(accessor_.OpenKey(PathTo("C"), false));
  int number = 0;
  for (const auto& [value, queries] : cases) {
    // A new name each time, so that the case without a value, "Value 2", cannot meet what an
    // earlier case stored.
    const std::string name = "Value " + std::to_string(number++);
    SCOPED_TRACE(name);
    if (value) {
      Registry().SetValue(PathTo("C"), name, *value);
    }
    // Only the difference counts, as the earlier cases have already added to the total.
    const std::size_t before = Queries();
    accessor_.ReadString(name);
    EXPECT_EQ(Queries() - before, queries);
  }
}

// The first byte is the lowest: 34 12 gives 0x12 * 256 + 0x34 = 0x1234. Fewer than four bytes are
// filled up with zeros, not with the sign, so a lone FF is 255 while four of them are -1. No bytes
// at all give 0.
TEST_P(RegistryAccessorTest, ReadIntegerTakesUpToFourBytesLittleEndianZeroExtended) {
  const std::pair<std::string, std::int32_t> cases[] = {
      {"\x01\x02\x03\x04", 0x04030201},
      {"\xff\xff\xff\xff", -1},
      {std::string("\0\0\0\x80", 4), std::numeric_limits<std::int32_t>::min()},
      {"", 0},
      {"\x7f", 0x7F},
      {"\xff", 0xFF},
      {"\x34\x12", 0x1234},
      {std::string("\x01\x02\x80", 3), 0x800201},
  };
  ASSERT_TRUE(accessor_.OpenKey(PathTo("C"), false));
  for (const auto& [bytes, value] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    Registry().SetValue(PathTo("C"), "Count", Typed(ValueType::Dword, bytes));
    EXPECT_EQ(accessor_.ReadInteger("Count"), value);
  }
}

// Size is judged before type. "12345" takes 6 bytes with its NUL, more than the four an integer
// has, and fails as data that cannot be got; "7" takes 2, fits, and fails by its type. Unlike
// ReadString, a missing value is a failure here and not an empty result.
TEST_P(RegistryAccessorTest, ReadIntegerFailsOnAMissingOrLongValueAndOnAnotherType) {
  struct Case {
    const char* name;
    std::optional<StoredValue> value;
    const char* failure;
  };
  const std::vector<Case> cases = {
      {"Missing", std::nullopt, "Failed to get data for 'Missing'"},
      {"LongDword", Typed(ValueType::Dword, "\1\2\3\4\5"), "Failed to get data for 'LongDword'"},
      {"Qword", Typed(ValueType::Qword, std::string(8, '\0')), "Failed to get data for 'Qword'"},
      {"LongText", Sz("12345"), "Failed to get data for 'LongText'"},
      {"Text", Sz("7"), "Invalid data type for 'Text'"},
      {"Binary", Typed(ValueType::Binary, std::string("\1\0\0\0", 4)),
       "Invalid data type for 'Binary'"},
  };
  ASSERT_TRUE(accessor_.OpenKey(PathTo("C"), false));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.value) {
      Registry().SetValue(PathTo("C"), c.name, *c.value);
    }
    EXPECT_EQ(FailureOf([&] { accessor_.ReadInteger(c.name); }), c.failure);
  }
}

// Even empty text is stored as one byte, its NUL, not as a value of no bytes.
TEST_P(RegistryAccessorTest, WriteStringStoresTheTextAndItsNulAsRegSz) {
  const std::pair<std::string, StoredValue> cases[] = {
      {"", Typed(ValueType::String, std::string(1, '\0'))},
      {"News 24", Typed(ValueType::String, std::string("News 24\0", 8))},
      {HighBytes(), Sz(HighBytes())},
  };
  ASSERT_TRUE(accessor_.OpenKey(PathTo("C"), false));
  for (const auto& [text, stored] : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    // The old value has another type, so the write must replace the type along with the bytes.
    Registry().SetValue(PathTo("C"), "Name", Typed(ValueType::ExpandString, "old"));
    accessor_.WriteString("Name", text);
    EXPECT_EQ(Registry().Value(PathTo("C"), "Name"), stored);
    EXPECT_EQ(accessor_.ReadString("Name"), text);
  }
}

TEST_P(RegistryAccessorTest, CloseKeyClosesOnceAndLeavesNoKeyOpen) {
  ASSERT_TRUE(accessor_.OpenKey(PathTo("A"), false));
  accessor_.CloseKey();
  EXPECT_EQ(OpenKeys(), 0u);
  // The accessor no longer holds a key, so closing again has to change nothing.
  accessor_.CloseKey();
  EXPECT_EQ(OpenKeys(), 0u);
}

TEST_P(RegistryAccessorTest, ReleasingTheAccessorClosesItsKeyAlsoWhenAFailureUnwinds) {
  {
    RegistryAccessor accessor(Backend(), Root());
    ASSERT_TRUE(accessor.OpenKey(PathTo("A"), false));
    ASSERT_EQ(OpenKeys(), 1u);
  }
  EXPECT_EQ(OpenKeys(), 0u);

  // "Id" holds the text "A", 2 bytes with its NUL: small enough for an integer but of the wrong
  // type, so ReadInteger throws while the accessor is alive. Unwinding destroys it before
  // FailureOf returns the message.
  const std::string failure = FailureOf([&] {
    RegistryAccessor accessor(Backend(), Root());
    // Should the open fail, nothing throws and the check of the message below catches it.
    if (accessor.OpenKey(PathTo("A"), false)) {
      accessor.ReadInteger("Id");
    }
  });
  EXPECT_EQ(failure, "Invalid data type for 'Id'");
  EXPECT_EQ(OpenKeys(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Registry, RegistryAccessorTest,
                         testing::ValuesIn(test_support::RegistryKinds()),
                         test_support::RegistryKindName);

}  // namespace
