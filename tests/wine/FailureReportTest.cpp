/*
 * Checks how a caught exception's message becomes the text of an error box. The wording is tested
 * directly on strings, then the whole path is run by throwing, reporting from inside the handler
 * and reading back the box that a key press closed.
 */
#include "gui/Application.h"
#include "tests/wine/BoxAnswerer.h"

#include <gtest/gtest.h>

#include <new>

namespace {

TEST(FailureReportTest, AddsAFullStopAfterCharactersBeyondTheFullStopAsUnsignedBytes) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // The last byte decides: "-" (0x2D) and the quote (0x27) lie below "." (0x2E) and get nothing,
  // while "/" (0x2F) lies just above. 0xE9 counts as 233; as a signed char it would be -23 and get
  // no stop.
  const Case cases[] = {
      {"Failed to get data for 'Channel Range'", "Failed to get data for 'Channel Range'"},
      {"Range check error", "Range check error."},
      {"Ends in a full stop.", "Ends in a full stop."},
      {"minus -", "minus -"},
      {"slash /", "slash /."},
      {"high byte \xE9", "high byte \xE9."},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.shown, gui::FailureReportText(c.text));
  }
}

// A refused allocation carries no text of ours ("std::bad_alloc"): the report gives it one.
TEST(FailureReportTest, ShowsTheTextInAStopBoxCaptionedWithTheTitle) {
  winetest::BoxAnswerer boxes;
  // The answer is set up before the report, because a message box blocks its caller until it is
  // closed.
  boxes.PressKey(VK_RETURN);
  try {
    throw std::bad_alloc();
  } catch (...) {
    gui::Application::Current().ReportCurrentException();
  }
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ("Corvane v2.0", boxes.Seen()[0].caption);
  EXPECT_EQ("Out of memory.", boxes.Seen()[0].text);
  EXPECT_TRUE(boxes.Seen()[0].hasStopIcon);
  EXPECT_EQ(std::vector<std::string>{"OK"}, boxes.Seen()[0].buttons);
}

}  // namespace
