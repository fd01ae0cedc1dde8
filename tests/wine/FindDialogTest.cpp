/*
 * Drives the find dialog with real key presses and clicks over a main window holding six known
 * channel names. Each test opens the dialog with a callback that records the text it is given,
 * searches the names and selects the row found. What the callback returns decides whether the
 * dialog closes or stays open with a message, so the tests compare the recorded texts, the
 * selected row and the state of both windows.
 */
#include "tests/wine/MainWindowFixture.h"

#include "channels/FindName.h"
#include "gui/LocaleCase.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using winetest::Down;
using winetest::PumpMessages;
using winetest::Type;
using winetest::TypeKeys;
using winetest::TypeText;
using winetest::Up;

// The find dialog over the main window. The opener looks as the list's find does: for the next
// row after the selected one whose name holds the text in the user's locale, which it selects.
class FindDialogTest : public winetest::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    winetest::StationList list = winetest::Stations(6);
    // Rows count from 0. "sport" is in rows 2 and 4, which lets the tests tell the next match from
    // the first one and see the search wrap.
    list.names = {"ARD", "ZDF", "Sport 1", "\xC4rzte TV", "Eurosport", "arte"};
    key.SeedChannels(list);
    Read();
  }

  void OpenFind(const std::string& lastText) {
    find.Open(main, lastText, [this](const std::string& text) {
      // Recorded before the search, so texts that are found nowhere are listed too.
      tried.push_back(text);
      // The selected row is read at the time of the search, so each search starts from wherever
      // the last one left the selection.
      const int row = channels::FindName(Names(), main.CHlist.SelectedRow(),
                                         channels::FindDirection::Next, text,
                                         gui::LowerCaseInLocale);
      if (row >= 0) {
        main.CHlist.SelectRow(row);
      }
      // True lets the dialog close; false keeps it open with its refusal shown.
      return row >= 0;
    });
    PumpMessages();
  }

  static void PressEnter() { Type({Down(VK_RETURN), Up(VK_RETURN)}); }

  // Both halves matter: a hidden dialog that left the main window disabled would block the
  // program.
  void ExpectClosed() const {
    EXPECT_FALSE(find.IsVisible());
    EXPECT_TRUE(main.IsEnabled());
  }

  // The texts the dialog handed to the opener to look for.
  std::vector<std::string> tried;
};

std::string CaptionOf(HWND window) {
  char caption[64] = "";
  GetWindowTextA(window, caption, sizeof caption);
  return caption;
}

RECT BoundsOf(HWND window) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  return bounds;
}

TEST_F(FindDialogTest, OpensOverTheMainWindowCentredWithTheLastTextSelected) {
  SelectRow(1);
  OpenFind("sport");
  ASSERT_TRUE(find.IsVisible());
  EXPECT_FALSE(main.IsEnabled()) << "the main window takes no input while it is open";
  EXPECT_EQ("Find", CaptionOf(find.Handle()));
  EXPECT_EQ("sport", find.TextE.Text());
  // EM_GETSEL returns the start in the low word and the end in the high word, so 0 and 5 cover all
  // of "sport".
  EXPECT_EQ(MAKELONG(0, 5), SendMessageA(find.TextE.Handle(), EM_GETSEL, 0, 0))
      << "the text is selected, so that typing replaces it";
  EXPECT_EQ(find.TextE.Handle(), GetFocus());
  EXPECT_EQ("", find.errorL.Text());
  const RECT bounds = BoundsOf(find.Handle());
  // One pixel of tolerance absorbs the rounding of the halved sizes.
  EXPECT_NEAR(GetSystemMetrics(SM_CXSCREEN) / 2, (bounds.left + bounds.right) / 2, 1);
  EXPECT_NEAR(GetSystemMetrics(SM_CYSCREEN) / 2, (bounds.top + bounds.bottom) / 2, 1);
  EXPECT_TRUE(tried.empty()) << "nothing is looked for before Enter";
  EXPECT_EQ(1, main.CHlist.SelectedRow());
}

TEST_F(FindDialogTest, EnterLooksForTheTypedTextAndClosesOnceARowIsFound) {
  SelectRow(2);
  OpenFind("old text");
  TypeText("sport");
  PressEnter();
  EXPECT_EQ(std::vector<std::string>{"sport"}, tried) << "the typed text replaced the last one";
  ExpectClosed();
  // Row 2 holds "Sport 1" itself but is skipped, as the search begins after the selected row;
  // "Eurosport" in row 4 is next.
  EXPECT_EQ(4, main.CHlist.SelectedRow()) << "the next row holding it, ignoring case";

  OpenFind("sport");
  // Nothing is typed this time: the text given on opening is searched as it stands. From row 4 the
  // search passes row 5 and wraps to row 2.
  PressEnter();
  ExpectClosed();
  EXPECT_EQ(2, main.CHlist.SelectedRow()) << "round past the end";
}

// The case of letters beyond ASCII is the code page's: here 1252, where 0xC4 is "Ä" and 0xE4
// is "ä".
TEST_F(FindDialogTest, CaseIsIgnoredAsTheUsersLocaleHasIt) {
  // The bytes below stand for these letters only in this code page, so under another one the test
  // stops here.
  ASSERT_EQ(1252u, GetACP());
  OpenFind("");
  find.TextE.SetText("\xE4RZTE");
  PressEnter();
  ExpectClosed();
  EXPECT_EQ(3, main.CHlist.SelectedRow());
}

TEST_F(FindDialogTest, ATextFoundNowhereIsToldInTheDialogWhichStaysOpen) {
  SelectRow(0);
  OpenFind("");
  // The dialog refuses an empty text itself, without calling the opener.
  PressEnter();
  EXPECT_TRUE(find.IsVisible());
  EXPECT_EQ("Type a part of a channel name.", find.errorL.Text());
  EXPECT_TRUE(tried.empty()) << "an empty text is not looked for";

  TypeText("news");
  PressEnter();
  EXPECT_EQ(std::vector<std::string>{"news"}, tried);
  ASSERT_TRUE(find.IsVisible());
  EXPECT_FALSE(main.IsEnabled());
  EXPECT_EQ("No channel name contains \"news\".", find.errorL.Text());
  EXPECT_EQ(0, main.CHlist.SelectedRow());
  EXPECT_EQ(find.TextE.Handle(), GetFocus());
  EXPECT_EQ(MAKELONG(0, 4), SendMessageA(find.TextE.Handle(), EM_GETSEL, 0, 0))
      << "selected, so that the next try replaces it";

  // Had the new text been added to the old one, the search would be for "newszdf" and find
  // nothing.
  TypeText("zdf");
  PressEnter();
  ExpectClosed();
  EXPECT_EQ(1, main.CHlist.SelectedRow());
  OpenFind("zdf");
  EXPECT_EQ("", find.errorL.Text()) << "the last refusal is gone";
}

TEST_F(FindDialogTest, EscapeCancelAndTheCloseBoxLookForNothing) {
  SelectRow(1);
  struct Case {
    const char* how;
    std::function<void(TFindF&)> close;
  };
  const Case cases[] = {
      {"Escape", [](TFindF&) { Type({Down(VK_ESCAPE), Up(VK_ESCAPE)}); }},
      {"Alt+C", [](TFindF&) { TypeKeys({VK_MENU, 'C'}); }},
      {"Cancel", [](TFindF& dialog) { winetest::Click(dialog.cancelMB.Handle()); }},
      {"close box", [](TFindF& dialog) { winetest::ClickCloseBox(dialog.Handle()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    OpenFind("");
    // "arte" is in row 5, so a search started by mistake would move the selection away from row 1
    // as well as being recorded. The record is not cleared between the cases, so it has to stay
    // empty through all of them.
    TypeText("arte");
    c.close(find);
    PumpMessages();
    ExpectClosed();
    EXPECT_TRUE(tried.empty());
    EXPECT_EQ(1, main.CHlist.SelectedRow());
  }
}

TEST_F(FindDialogTest, TheKeysMoveTheFocusAndFind) {
  SelectRow(0);
  OpenFind("sport");
  EXPECT_EQ(0, GetWindowLongA(find.promptL.Handle(), GWL_STYLE) & SS_NOPREFIX)
      << "the label draws its key underlined, not its \"&\"";
  // Tab goes from the text box to the find button and then to the cancel button.
  TypeKeys({VK_TAB});
  EXPECT_EQ(find.FindMB.Handle(), GetFocus());
  TypeKeys({VK_TAB});
  EXPECT_EQ(find.cancelMB.Handle(), GetFocus());
  TypeKeys({VK_MENU, 'W'});
  EXPECT_EQ(find.TextE.Handle(), GetFocus()) << "Alt+W, the label's key, goes to the box";
  TypeKeys({VK_MENU, 'F'});
  EXPECT_EQ(std::vector<std::string>{"sport"}, tried) << "Alt+F finds";
  ExpectClosed();
  EXPECT_EQ(2, main.CHlist.SelectedRow());
}

}  // namespace
