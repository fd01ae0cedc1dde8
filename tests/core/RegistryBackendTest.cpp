// What the accessor takes for granted of the registry's raw calls. Run against the in-memory
// registry and the real one alike, so the first cannot drift from the second.
#include "tests/support/RegistryTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using channels::QueryResult;
using channels::RawKey;
using channels::ValueType;
using test_support::Bytes;
using test_support::BytesOf;
using test_support::StoredValue;
using test_support::Typed;

std::string Upper(std::string text) {
  for (char& c : text) {
    // std::toupper is defined only for values of unsigned char and EOF; a char above 0x7F may be
    // negative and must be converted first.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

class RegistryBackendTest : public test_support::RegistryTest {};

TEST_P(RegistryBackendTest, OpenKeyFindsAKeyWhateverTheCaseAndAnEmptyPathOpensTheKeyItself) {
  Registry().CreateKey(PathTo("Tuner\\7"));
  RawKey key = 0;
  ASSERT_TRUE(Backend().OpenKey(Root(), Upper(PathTo("tuner\\7")), key));
  RawKey same = 0;
  // Gives a second handle to the same key. The mark is written through this one and found under
  // the key's full path afterwards, and each handle needs a close of its own.
  ASSERT_TRUE(Backend().OpenKey(key, "", same));
  const unsigned char byte = 42;
  EXPECT_TRUE(Backend().SetValue(same, "Mark", ValueType::Binary, &byte, 1));
  Backend().CloseKey(same);
  Backend().CloseKey(key);
  EXPECT_EQ(Registry().Value(PathTo("Tuner\\7"), "Mark"), (StoredValue{ValueType::Binary, {42}}));
}

TEST_P(RegistryBackendTest, OpenKeyFailsOnAMissingKeyAndOnAPathStartingWithABackslash) {
  Registry().CreateKey(PathTo("Tuner"));
  RawKey key = 0;
  EXPECT_FALSE(Backend().OpenKey(Root(), PathTo("Tuner\\8"), key));
  // Tuner exists, so only the backslash can make this open fail. A caller has to remove it before
  // passing a path on.
  EXPECT_FALSE(Backend().OpenKey(Root(), "\\" + PathTo("Tuner"), key));
  EXPECT_EQ(OpenKeys(), 0u);
}

TEST_P(RegistryBackendTest, CreateKeyMakesEveryMissingKeyAlongThePathOrOpensAnExistingOne) {
  RawKey created = 0;
  ASSERT_TRUE(Backend().CreateKey(Root(), PathTo("A\\B\\C"), created));
  EXPECT_TRUE(Registry().KeyExists(PathTo("A")));
  EXPECT_TRUE(Registry().KeyExists(PathTo("A\\B")));
  const unsigned char byte = 7;
  EXPECT_TRUE(Backend().SetValue(created, "V", ValueType::Binary, &byte, 1));
  Backend().CloseKey(created);

  RawKey existing = 0;
  ASSERT_TRUE(Backend().CreateKey(Root(), Upper(PathTo("a\\b\\c")), existing));
  ValueType type = ValueType::None;
  std::uint32_t size = 0;
  // Finding the value written above shows that CreateKey opened the key already there, whatever
  // the case of the path, instead of making an empty one beside it.
  EXPECT_EQ(Backend().QueryValue(existing, "v", type, nullptr, size), QueryResult::Done);
  EXPECT_EQ(size, 1u);
  Backend().CloseKey(existing);
}

// The size argument works both ways: it goes in as the room in the buffer and comes back as the
// size of the value. With room for 4 and a value of 5 bytes the answer is MoreData and 5, which
// tells the caller how much to provide. Without a buffer the result is Done, since only type and
// size were asked for.
TEST_P(RegistryBackendTest, QueryValueGivesTypeAndSizeAloneAndReadsOnlyIntoABufferLargeEnough) {
  Registry().SetValue(PathTo("Tuner"), "Data", Typed(ValueType::Binary, "\1\2\3\4\5"));
  Registry().SetValue(PathTo("Tuner"), "Text", test_support::Sz(std::string(300, 'x')));
  RawKey key = 0;
  ASSERT_TRUE(Backend().OpenKey(Root(), PathTo("Tuner"), key));

  ValueType type = ValueType::None;
  std::uint32_t size = 0;
  EXPECT_EQ(Backend().QueryValue(key, "DATA", type, nullptr, size), QueryResult::Done);
  EXPECT_EQ(type, ValueType::Binary);
  EXPECT_EQ(size, 5u);

  Bytes buffer(8, 0);
  size = 4;
  // Reset so that the Binary left by the call before cannot pass for an answer of this one.
  type = ValueType::None;
  EXPECT_EQ(Backend().QueryValue(key, "Data", type, buffer.data(), size), QueryResult::MoreData);
  EXPECT_EQ(type, ValueType::Binary);
  EXPECT_EQ(size, 5u);

  // The last call left 5 in size, so the room is stated anew before each call that has a buffer.
  size = 8;
  EXPECT_EQ(Backend().QueryValue(key, "Data", type, buffer.data(), size), QueryResult::Done);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 5), BytesOf("\1\2\3\4\5"));

  size = 8;
  type = ValueType::None;
  EXPECT_EQ(Backend().QueryValue(key, "Text", type, buffer.data(), size), QueryResult::MoreData);
  EXPECT_EQ(type, ValueType::String);
  // 300 characters and the NUL that Sz adds.
  EXPECT_EQ(size, 301u);

  size = 8;
  EXPECT_EQ(Backend().QueryValue(key, "Missing", type, buffer.data(), size),
            QueryResult::Missing);
  // Without a buffer, too, a missing value is told apart from an empty one, which would be Done
  // with size 0.
  size = 0;
  EXPECT_EQ(Backend().QueryValue(key, "Missing", type, nullptr, size), QueryResult::Missing);
  Backend().CloseKey(key);
}

TEST_P(RegistryBackendTest, SetValueReplacesTypeAndBytesWhateverTheCaseOfTheName) {
  Registry().SetValue(PathTo("Tuner"), "Mixed", test_support::Dword(1));
  RawKey key = 0;
  ASSERT_TRUE(Backend().OpenKey(Root(), PathTo("Tuner"), key));
  // The length is given because the first byte is zero: as a plain C string this literal would be
  // empty.
  const Bytes bytes = BytesOf(std::string("\0\x80\xff", 3));
  EXPECT_TRUE(Backend().SetValue(key, "MIXED", ValueType::Binary, bytes.data(), 3));
  // A null pointer is accepted when the size is 0, and the value then exists with no bytes.
  EXPECT_TRUE(Backend().SetValue(key, "Empty", ValueType::Binary, nullptr, 0));
  Backend().CloseKey(key);
  // Looked up in a third spelling: the write under "MIXED" replaced the Dword stored as "Mixed".
  EXPECT_EQ(Registry().Value(PathTo("Tuner"), "mixed"), (StoredValue{ValueType::Binary, bytes}));
  EXPECT_EQ(Registry().Value(PathTo("Tuner"), "Empty"), (StoredValue{ValueType::Binary, {}}));
}

INSTANTIATE_TEST_SUITE_P(Registry, RegistryBackendTest,
                         testing::ValuesIn(test_support::RegistryKinds()),
                         test_support::RegistryKindName);

}  // namespace
