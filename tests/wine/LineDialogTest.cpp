/*
 * Runs five tests twice each, once per value of Use, by sending keys and clicks to the main window
 * and the dialog it opens. SetUp seeds six channels and selects row 2, then Seen turns the
 * parameter into a table of texts, keys and expected results, which keeps the test bodies free of
 * branches on the use. Each test goes through Open before it types, since typed keys land wherever
 * the focus is. ExpectClosed and ExpectListAsSeeded then check the state left behind.
 */
#include "tests/wine/MainWindowFixture.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The dialog that asks for one line, in both its uses, opened by the main window's own keys and
// taking its lines to the main window's own commands: what it shows, what Enter, Escape, the
// buttons, their keys and the close box do, and where the focus goes.
namespace {

using winetest::Down;
using winetest::PumpMessages;
using winetest::Type;
using winetest::TypeKeys;
using winetest::TypeText;
using winetest::Up;

enum class Use { MoveTo, Find };

// GoogleTest finds this by argument-dependent lookup when it prints the parameter, so it has to
// stay in the namespace of Use.
void PrintTo(Use use, std::ostream* out) {
  *out << (use == Use::MoveTo ? "Move to" : "Find");
}

// What one use shows and does, with row 2 ("Sport 1") selected.
struct UseSeen {
  // A reference to the dialog itself, so every check sees its current state.
  TLineF& dialog;
  WORD openKey;  // with Ctrl, in the list
  const char* caption;
  const char* prompt;
  const char* okText;
  WORD okKey;  // with Alt
  std::string lineShown;
  // A line the use refuses, and what it tells.
  std::string refused;
  std::string refusal;
  // A line it takes, and the row that holds the name selected then.
  std::string taken;
  int rowTaken;
  std::string nameTaken;
};

class LineDialogTest : public winetest::MainWindowFixture, public testing::WithParamInterface<Use> {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    winetest::StationList list = winetest::Stations(6);
    // One name per channel, six in all. The escape \xC4 ends only because r is no hex digit; a
    // letter from a to f there would be read into it.
    list.names = {"ARD", "ZDF", "Sport 1", "\xC4rzte TV", "Eurosport", "arte"};
    key.SeedChannels(list);
    Read();
    SelectRow(2);
  }

  UseSeen Seen() {
    if (GetParam() == Use::MoveTo) {
      // Six channels make 0 to 5 the valid range, so 9 is refused. Moving row 2 to 4 shifts rows 3
      // and 4 up by one and leaves "Sport 1" in row 4.
      return {.dialog = moveTo,
              .openKey = 'G',
              .caption = "Move to",
              .prompt = "Move channel 2 to channel number:",
              .okText = "&Ok",
              .okKey = 'O',
              .lineShown = "2",
              .refused = "9",
              .refusal = "Type a number from 0 to 5.",
              .taken = "4",
              .rowTaken = 4,
              .nameTaken = "Sport 1"};
    }
    // Apart from case, "sport" is also in the selected "Sport 1", yet the row expected is 4,
    // "Eurosport", so a find that stayed on row 2 would fail.
    return {.dialog = find,
            .openKey = 'F',
            .caption = "Find",
            .prompt = "Find &what:",
            .okText = "&Find next",
            .okKey = 'F',
            .lineShown = "",
            .refused = "news",
            .refusal = "No channel name contains \"news\".",
            .taken = "sport",
            .rowTaken = 4,
            .nameTaken = "Eurosport"};
  }

  void Open(const UseSeen& use) {
    FocusList();
    TypeKeys({VK_CONTROL, use.openKey});
    ASSERT_TRUE(use.dialog.IsVisible());
  }

  // The line is selected, so that typing replaces it.
  static void ExpectLineSelected(const UseSeen& use, const std::string& line) {
    EXPECT_EQ(line, use.dialog.LineE.Text());
    EXPECT_EQ(use.dialog.LineE.Handle(), GetFocus());
    // EM_GETSEL returns the start in the low word and the end in the high word: 0 and 1 for the
    // line "2", which is 65536, and plain 0 for an empty line.
    EXPECT_EQ(MAKELONG(0, static_cast<WORD>(line.size())),
              SendMessageA(use.dialog.LineE.Handle(), EM_GETSEL, 0, 0));
  }

  void ExpectClosed(const UseSeen& use) const {
    EXPECT_FALSE(use.dialog.IsVisible());
    EXPECT_TRUE(main.IsEnabled());
  }

  void ExpectListAsSeeded() const {
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::vector<std::string>{"ARD", "ZDF", "Sport 1", "\xC4rzte TV", "Eurosport",
                                        "arte"}),
              Names());
    EXPECT_EQ(2, main.CHlist.SelectedRow());
  }
};

std::string CaptionOf(HWND window) {
  char caption[64] = "";
  GetWindowTextA(window, caption, sizeof caption);
  return caption;
}

TEST_P(LineDialogTest, OpensOverTheMainWindowCentredWithItsTextsAndTheLineSelected) {
  const UseSeen use = Seen();
  Open(use);
  EXPECT_FALSE(main.IsEnabled()) << "the main window takes no input while it is open";
  EXPECT_EQ(use.caption, CaptionOf(use.dialog.Handle()));
  EXPECT_EQ(use.prompt, use.dialog.promptL.Text());
  EXPECT_EQ(use.okText, use.dialog.OkLB.Text());
  EXPECT_EQ("&Cancel", use.dialog.cancelLB.Text());
  EXPECT_EQ("", use.dialog.errorL.Text());
  ExpectLineSelected(use, use.lineShown);
  RECT bounds;
  GetWindowRect(use.dialog.Handle(), &bounds);
  // The tolerance of 1 absorbs the rounding of the halved integers when a width or height is odd.
  EXPECT_NEAR(GetSystemMetrics(SM_CXSCREEN) / 2, (bounds.left + bounds.right) / 2, 1);
  EXPECT_NEAR(GetSystemMetrics(SM_CYSCREEN) / 2, (bounds.top + bounds.bottom) / 2, 1);
  ExpectListAsSeeded();
}

TEST_P(LineDialogTest, ARefusedLineIsToldInTheDialogWhichStaysOpenWithTheLineSelected) {
  const UseSeen use = Seen();
  Open(use);
  TypeText(use.refused);
  Type({Down(VK_RETURN), Up(VK_RETURN)});
  ASSERT_TRUE(use.dialog.IsVisible());
  EXPECT_FALSE(main.IsEnabled());
  EXPECT_EQ(use.refusal, use.dialog.errorL.Text());
  ExpectLineSelected(use, use.refused);
  ExpectListAsSeeded();

  // The same dialog object is opened again, so an old refusal would still show unless it had been
  // cleared.
  Type({Down(VK_ESCAPE), Up(VK_ESCAPE)});
  Open(use);
  EXPECT_EQ("", use.dialog.errorL.Text()) << "the last refusal is gone";
}

TEST_P(LineDialogTest, EnterItsButtonAndItsKeyTakeTheLineAndClose) {
  const UseSeen use = Seen();
  struct Way {
    const char* how;
    std::function<void()> take;
  };
  const Way ways[] = {
      {"Enter", [] { Type({Down(VK_RETURN), Up(VK_RETURN)}); }},
      {"Alt and the button's key", [&use] { TypeKeys({VK_MENU, use.okKey}); }},
      {"the button", [&use] { winetest::Click(use.dialog.OkLB.Handle()); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.how);
    Open(use);
    TypeText(use.taken);
    way.take();
    PumpMessages();
    ExpectClosed(use);
    EXPECT_EQ(use.rowTaken, main.CHlist.SelectedRow());
    EXPECT_EQ(use.nameTaken, Names()[static_cast<size_t>(use.rowTaken)]);
    // Undo takes back a move; a find has changed nothing that undo would take back.
    main.Session().Undo();
    // A find leaves row 4 selected, and the next way must start from row 2 again.
    SelectRow(2);
    ExpectListAsSeeded();
  }
}

TEST_P(LineDialogTest, EscapeCancelItsKeyAndTheCloseBoxCloseWithoutTheLine) {
  const UseSeen use = Seen();
  struct Way {
    const char* how;
    std::function<void()> close;
  };
  const Way ways[] = {
      {"Escape", [] { Type({Down(VK_ESCAPE), Up(VK_ESCAPE)}); }},
      {"Alt+C", [] { TypeKeys({VK_MENU, 'C'}); }},
      {"Cancel", [&use] { winetest::Click(use.dialog.cancelLB.Handle()); }},
      {"close box", [&use] { winetest::ClickCloseBox(use.dialog.Handle()); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.how);
    Open(use);
    // The line is one the use would take, so a dialog that wrongly accepted it would change the
    // selection or the names.
    TypeText(use.taken);
    way.close();
    PumpMessages();
    ExpectClosed(use);
    ExpectListAsSeeded();
    // Rules out a move that was made and left on the undo list.
    EXPECT_FALSE(main.Editor().CanUndo());
  }
}

TEST_P(LineDialogTest, TabGoesFromTheBoxToTheButtonsAndRound) {
  const UseSeen use = Seen();
  Open(use);
  // The casts give the braced list a single element type. It ends with the box where the focus
  // began, which proves the round.
  for (const gui::Control* next : {static_cast<const gui::Control*>(&use.dialog.OkLB),
                                   static_cast<const gui::Control*>(&use.dialog.cancelLB),
                                   static_cast<const gui::Control*>(&use.dialog.LineE)}) {
    TypeKeys({VK_TAB});
    EXPECT_EQ(next->Handle(), GetFocus());
  }
  TypeKeys({VK_SHIFT, VK_TAB});
  EXPECT_EQ(use.dialog.cancelLB.Handle(), GetFocus());
}

INSTANTIATE_TEST_SUITE_P(BothUses, LineDialogTest, testing::Values(Use::MoveTo, Use::Find),
                         [](const testing::TestParamInfo<Use>& tested) {
                           // Test names allow no spaces, so the "Move to" of PrintTo cannot serve
                           // here.
                           return tested.param == Use::MoveTo ? "MoveTo" : "Find";
                         });

}  // namespace
