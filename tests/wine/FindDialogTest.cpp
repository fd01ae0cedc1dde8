#include "tests/wine/MainWindowFixture.h"

#include <string>
#include <vector>

namespace {

using winetest::Down;
using winetest::PumpMessages;
using winetest::Type;
using winetest::TypeKeys;
using winetest::TypeText;
using winetest::Up;

// The find dialog as the main window opens it and finds with it: the next row after the
// selected one whose name holds the text in the user's locale, and the text remembered for the
// next time and for F3.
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

  void OpenFind() {
    FocusList();
    TypeKeys({VK_CONTROL, 'F'});
    ASSERT_TRUE(find.IsVisible());
  }

  // Types the text over the one the box holds and presses Enter.
  static void FindText(const std::string& text) {
    TypeText(text);
    Type({Down(VK_RETURN), Up(VK_RETURN)});
  }

  // Both halves matter: a hidden dialog that left the main window disabled would block the
  // program.
  void ExpectClosed() const {
    EXPECT_FALSE(find.IsVisible());
    EXPECT_TRUE(main.IsEnabled());
  }

  void ExpectBoxHolds(const std::string& text) const {
    EXPECT_EQ(text, find.LineE.Text());
    EXPECT_EQ(MAKELONG(0, static_cast<WORD>(text.size())),
              SendMessageA(find.LineE.Handle(), EM_GETSEL, 0, 0))
        << "selected, so that typing replaces it";
  }
};

TEST_F(FindDialogTest, EnterFindsTheNextRowHoldingTheTextAndClosesOnceARowIsFound) {
  SelectRow(0);
  OpenFind();
  FindText("sport");
  ExpectClosed();
  EXPECT_EQ(2, main.CHlist.SelectedRow()) << "the next row holding it, ignoring case";
  EXPECT_EQ(2, FocusedRow());

  for (const int next : {4, 2}) {
    OpenFind();
    ExpectBoxHolds("sport");
    Type({Down(VK_RETURN), Up(VK_RETURN)});
    ExpectClosed();
    EXPECT_EQ(next, main.CHlist.SelectedRow()) << "on from the row found, round past the end";
  }
}

// The case of letters beyond ASCII is the code page's: here 1252, where 0xC4 is "Ä" and 0xE4
// is "ä".
TEST_F(FindDialogTest, CaseIsIgnoredAsTheUsersLocaleHasIt) {
  ASSERT_EQ(1252u, GetACP());
  OpenFind();
  find.LineE.SetText("\xE4RZTE");
  Type({Down(VK_RETURN), Up(VK_RETURN)});
  ExpectClosed();
  EXPECT_EQ(3, main.CHlist.SelectedRow());
}

// A text looked for is remembered, found or not; one cancelled is not.
TEST_F(FindDialogTest, ATextFoundNowhereIsToldInTheDialogAndRememberedAsOneCancelledIsNot) {
  SelectRow(0);
  OpenFind();
  Type({Down(VK_RETURN), Up(VK_RETURN)});
  ASSERT_TRUE(find.IsVisible());
  EXPECT_EQ("Type a part of a channel name.", find.errorL.Text());

  FindText("news");
  ASSERT_TRUE(find.IsVisible());
  EXPECT_EQ("No channel name contains \"news\".", find.errorL.Text());
  EXPECT_EQ(0, main.CHlist.SelectedRow());
  TypeText("arte");
  Type({Down(VK_ESCAPE), Up(VK_ESCAPE)});
  ExpectClosed();
  EXPECT_EQ(0, main.CHlist.SelectedRow());

  OpenFind();
  ExpectBoxHolds("news");
  FindText("zdf");
  ExpectClosed();
  EXPECT_EQ(1, main.CHlist.SelectedRow());
  OpenFind();
  ExpectBoxHolds("zdf");
}

// F3 tells in a box what the dialog tells of a text found nowhere, a long text cut in both.
TEST_F(FindDialogTest, ATextFoundNowhereIsToldAlikeInTheDialogAndByF3) {
  const std::string forty(40, 'x');
  struct Case {
    std::string text;
    std::string told;
  };
  const Case cases[] = {{"news", "No channel name contains \"news\"."},
                        {forty + "yyy", "No channel name contains \"" + forty + "...\"."}};
  std::vector<std::string> toldByF3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    OpenFind();
    find.LineE.SetText(c.text);
    Type({Down(VK_RETURN), Up(VK_RETURN)});
    ASSERT_TRUE(find.IsVisible());
    EXPECT_EQ(c.told, find.errorL.Text());
    Type({Down(VK_ESCAPE), Up(VK_ESCAPE)});
    boxes.Press("OK");
    FocusList();
    TypeKeys({VK_F3});
    toldByF3.push_back(c.told);
    EXPECT_EQ(toldByF3, boxes.SeenTexts());
  }
}

TEST_F(FindDialogTest, AltWGoesToTheBoxAndAltFFinds) {
  SelectRow(0);
  OpenFind();
  EXPECT_EQ(0, GetWindowLongA(find.promptL.Handle(), GWL_STYLE) & SS_NOPREFIX)
      << "the label draws its key underlined, not its \"&\"";
  TypeText("sport");
  TypeKeys({VK_TAB});
  ASSERT_EQ(find.OkLB.Handle(), GetFocus());
  TypeKeys({VK_MENU, 'W'});
  EXPECT_EQ(find.LineE.Handle(), GetFocus()) << "Alt+W, the label's key, goes to the box";
  TypeKeys({VK_MENU, 'F'});
  ExpectClosed();
  EXPECT_EQ(2, main.CHlist.SelectedRow());
}

}  // namespace
