/*
 * Checks that QuotedText puts quotes around a text and, past forty characters, keeps the first
 * forty with three dots before the closing quote.
 */
#include "channels/QuotedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuotedTextTest, ATextIsQuotedWholeUpToFortyCharactersAndCutWithDotsAfter) {
  const std::string forty = "Discovery Channel \xC4rzte TV and more 1234";
  // The cases at the limit build on this length; "\xC4" counts as one character.
  ASSERT_EQ(40u, forty.size());
  struct Case {
    const char* name;
    std::string text;
    std::string quoted;
  };
  const Case cases[] = {
      {"empty", "", "\"\""},
      {"short", "Arte", "\"Arte\""},
      {"forty", forty, '"' + forty + '"'},
      {"forty-one", forty + "5", '"' + forty + "...\""},
      {"three hundred", forty + std::string(260, 'x'), '"' + forty + "...\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.quoted, channels::QuotedText(c.text));
  }
}

}  // namespace
