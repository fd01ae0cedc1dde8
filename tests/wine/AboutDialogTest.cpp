/*
 * Drives the About dialog with window messages like those a user's actions cause, starting from
 * the main window's button. Messages are pumped after each step, because the checks read the state
 * the handlers leave behind. One test closes the dialog in several ways; the other compares its
 * text and tries to type into it.
 */
#include "tests/wine/MainWindowFixture.h"

#include <functional>

namespace {

using winetest::Click;
using winetest::PumpMessages;

using AboutDialogTest = winetest::MainWindowFixture;

TEST_F(AboutDialogTest, OpensOverADisabledMainWindowAndEveryWayOfClosingEnablesIt) {
  struct Case {
    const char* how;
    std::function<void(TaboutF&)> close;
  };
  const Case cases[] = {
      {"Ok", [](TaboutF& dialog) { Click(dialog.okAB.Handle()); }},
      {"close box", [](TaboutF& dialog) { winetest::ClickCloseBox(dialog.Handle()); }},
      {"system menu", [](TaboutF& dialog) { winetest::CloseBySystemMenu(dialog.Handle()); }},
      {"Enter", [](TaboutF&) { PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0); }},
  };
  // The cases share one dialog, so from the second on each also shows that it opens again after
  // the previous close.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Click(main.AboutB.Handle());
    PumpMessages();
    ASSERT_TRUE(about.IsVisible());
    EXPECT_FALSE(main.IsEnabled());
    // The Enter case relies on this: it posts its key to whatever window has the focus.
    EXPECT_EQ(about.okAB.Handle(), GetFocus());
    c.close(about);
    PumpMessages();
    EXPECT_FALSE(about.IsVisible());
    EXPECT_TRUE(main.IsEnabled());
  }
}

TEST_F(AboutDialogTest, ShowsTheFifteenLinesAndTakesNoTyping) {
  Click(main.AboutB.Handle());
  PumpMessages();
  // Compared exactly: spellings and the spaces before line breaks count.
  const std::string expected =
      "This is a program for newer versions of ATI TV tuners such as Ati TV wonder \r\n"
      "which store information about TV channels in registry. It uses default registry \r\n"
      "address and may not be always correct. This is why you can modiffy the path if \r\n"
      "you know how to.\r\n"
      "You can edit channels by moving them with arrow-buttons, and also modify their \r\n"
      "name, preview and listing properties by double-clicking on a channel. Click Load \r\n"
      "to load registry info, and Save to save changed data. You can also use channel \r\n"
      "position 0, but I don't recommend it.\r\n"
      "\r\n"
      "I also wrote a program for older version of ATI tv tuners which store info about \r\n"
      "channels in a file.\r\n"
      "\r\n"
      "Contacs:\r\n"
      "corvane@example.org\r\n"
      "http://www.example.org/corvane/";
  EXPECT_EQ(expected, about.Memo1.Text());
  EXPECT_EQ("Corvane v2.0", about.Label1.Text());

  about.Memo1.Focus();
  for (const char typed : std::string("xyz")) {
    PostMessageA(about.Memo1.Handle(), WM_CHAR, static_cast<WPARAM>(typed), 0);
  }
  PostMessageA(about.Memo1.Handle(), WM_KEYDOWN, VK_BACK, 0);
  PumpMessages();
  EXPECT_EQ(expected, about.Memo1.Text());
  // The unchanged text alone would not tell a refused key from one that never arrived.
  EXPECT_NE(0, GetWindowLongA(about.Memo1.Handle(), GWL_STYLE) & ES_READONLY);
}

}  // namespace
