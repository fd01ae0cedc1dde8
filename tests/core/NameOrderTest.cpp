/*
 * Checks a natural sort of channel names: runs of digits compare by value, other text by the key
 * AsciiLowerCase makes, and names that compare equal keep their order. NameOrder returns positions
 * rather than names, so both tests go through Sorted, which turns the positions back into names to
 * compare.
 */
#include "channels/NameOrder.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using test_support::AsciiLowerCase;
using test_support::Split;

// Each entry of NameOrder is the old position of the name that belongs there, so {2, 0, 1} puts
// the third name first.
std::vector<std::string> Sorted(const std::vector<std::string>& names) {
  std::vector<std::string> sorted;
  for (const int from : channels::NameOrder(names, AsciiLowerCase)) {
    sorted.push_back(names.at(static_cast<std::size_t>(from)));
  }
  return sorted;
}

TEST(NameOrderTest, NumbersInNamesSortByTheirValue) {
  struct Case {
    const char* names;   // joined by "|"
    const char* sorted;  // joined by "|"
  };
  // The 30-digit numbers fit no 64-bit integer, and leading zeros add no value: "A 0011" is 11 and
  // follows "A 010".
  const Case cases[] = {
      {"10 News|2 News|1 News", "1 News|2 News|10 News"},
      {"Sat 10|Sat 2|Sat 1", "Sat 1|Sat 2|Sat 10"},
      {"Sat 1 HD|Sat 1|Sat", "Sat|Sat 1|Sat 1 HD"},
      {"a 2 b 10|a 2 b 9|a 10 b 1", "a 2 b 9|a 2 b 10|a 10 b 1"},
      {"A 010|A 9|A 0011|A 0", "A 0|A 9|A 010|A 0011"},
      {"B 01|b 1|B 001|B 2", "B 01|b 1|B 001|B 2"},
      {"X 100000000000000000000000000001|X 99999999999999999999999999999",
       "X 99999999999999999999999999999|X 100000000000000000000000000001"},
      {"X 123456789012345678901234567891|X 123456789012345678901234567890",
       "X 123456789012345678901234567890|X 123456789012345678901234567891"},
      {"abc|123|Sat A|Sat 1", "123|abc|Sat 1|Sat A"},
      {"zdf|ARD|3sat|ard", "3sat|ARD|ard|zdf"},
      {"x|", "|x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    EXPECT_EQ(Split(c.sorted, '|'), Sorted(Split(c.names, '|')));
  }
}

// Equal keys in runs long enough that a sort which is not stable reorders them: the names of
// each number differ in case and leading zeros only.
TEST(NameOrderTest, NamesThatSortAlikeKeepTheirOrder) {
  std::vector<std::string> names;
  std::vector<std::string> byNumber[3];
  // Bits 0 to 2 of at pick the capitals and at / 8 the count of zeros, so no two names are
  // identical and any swap shows. For 13 that gives "SaT 02": bits 101, one zero, 91 % 3 + 1 = 2.
  for (int at = 0; at < 60; ++at) {
    std::string text = "sat ";
    for (std::size_t letter = 0; letter < 3; ++letter) {
      if ((at >> letter) & 1) {
        text[letter] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[letter])));
      }
    }
    const int number = (at * 7) % 3;
    names.push_back(text + std::string(static_cast<std::size_t>(at / 8), '0') +
                    std::to_string(number + 1));
    byNumber[number].push_back(names.back());
  }
  std::vector<std::string> sorted = byNumber[0];
  sorted.insert(sorted.end(), byNumber[1].begin(), byNumber[1].end());
  sorted.insert(sorted.end(), byNumber[2].begin(), byNumber[2].end());

  EXPECT_EQ(sorted, Sorted(names));
}

}  // namespace
