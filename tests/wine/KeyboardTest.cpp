// The keyboard as a user meets it: keys go through the system's input queue, so that what the
// system does with Alt, the focus and typed characters is part of what is tested.
#include "tests/wine/MainWindowFixture.h"
#include "tests/wine/MenuWatch.h"

#include <commctrl.h>

#include <functional>

namespace {

using winetest::Down;
using winetest::PumpMessages;
using winetest::PumpMessagesFor;
using winetest::Stroke;
using winetest::Type;
using winetest::Up;

using winetest::MenuWatch;

// The text typed as quickly as a program types it: one key after the other, all waiting
// before the first is handled.
void TypeQuickly(const std::string& text) {
  std::vector<INPUT> inputs;
  for (const char typed : text) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = LOBYTE(VkKeyScanA(typed));
    inputs.push_back(input);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  PumpMessagesFor(100);
}

// Long enough for the list to take the next key as the start of a new text.
void PauseTyping() {
  PumpMessagesFor(2 * GetDoubleClickTime() + 100);
}

class KeyboardTest : public winetest::MainWindowFixture {
 protected:
  POINT CentreOf(const gui::Control& control) const {
    RECT bounds;
    GetWindowRect(control.Handle(), &bounds);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  }
};

TEST_F(KeyboardTest, AMoveUnderAltLeavesNoMenuModeSoTheNextKeysWorkAtOnce) {
  struct Case {
    const char* how;
    int row;
    std::vector<Stroke> gesture;
    int movedTo;
  };
  const Case cases[] = {
      {"Alt+Down, Down released first", 0, {Down(VK_MENU), Down(VK_DOWN), Up(VK_DOWN), Up(VK_MENU)}, 1},
      {"Alt+Down, Alt released first", 0, {Down(VK_MENU), Down(VK_DOWN), Up(VK_MENU), Up(VK_DOWN)}, 1},
      {"Alt+Up held", 5, {Down(VK_MENU), Down(VK_UP), Down(VK_UP), Down(VK_UP), Up(VK_MENU), Up(VK_UP)}, 2},
  };
  Seed(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Read();
    SelectRow(c.row);
    FocusList();
    const MenuWatch menu;
    Type(c.gesture);
    ASSERT_EQ(c.movedTo, main.CHlist.SelectedRow());
    EXPECT_EQ("Station " + std::to_string(c.row), main.CHlist.CellText(c.movedTo, 1));

    Type({Down(VK_CONTROL), Down('Z'), Up('Z'), Up(VK_CONTROL)});
    EXPECT_EQ("Station " + std::to_string(c.movedTo), main.CHlist.CellText(c.movedTo, 1))
        << "Ctrl+Z undid the gesture at once";
    EXPECT_EQ(c.row, main.CHlist.SelectedRow());
    const int focused = FocusedRow();
    Type({Down(VK_DOWN), Up(VK_DOWN)});
    EXPECT_EQ(focused + 1, main.CHlist.SelectedRow()) << "a plain Down moves the selection";
    EXPECT_FALSE(MenuWatch::Seen()) << "no menu opened";
  }

  const MenuWatch menu;
  Type({Down(VK_MENU), Up(VK_MENU)});
  EXPECT_TRUE(MenuWatch::Seen()) << "Alt alone still opens the window's menu";
}

TEST_F(KeyboardTest, TheFocusMovesOnWhenTheFocusedButtonIsDisabled) {
  struct Case {
    const char* how;
    std::function<void()> act;
    HWND disabled;
  };
  const Case cases[] = {
      {"a click on Save",
       [this] { winetest::ClickAt(CentreOf(main.SaveB)); }, main.SaveB.Handle()},
      {"Alt+S",
       [this] {
         main.SaveB.Focus();
         Type({Down(VK_MENU), Down('S'), Up('S'), Up(VK_MENU)});
       },
       main.SaveB.Handle()},
      {"a click that takes the channel to the top",
       [this] { winetest::ClickAt(CentreOf(main.upB)); }, main.upB.Handle()},
      {"a hold that takes the channel to the end",
       [this] {
         winetest::MoveMouseTo(CentreOf(main.downB));
         winetest::PressMouseButton(winetest::MouseButton::Left);
         PumpMessagesFor(800);
         winetest::ReleaseMouseButton(winetest::MouseButton::Left);
         PumpMessages();
       },
       main.downB.Handle()},
  };
  Seed(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Read();
    SelectRow(1);
    main.MoveChannelDown();  // something to save; row 2 selected
    SelectRow(1);
    SetForegroundWindow(main.Handle());
    PumpMessages();
    c.act();
    ASSERT_FALSE(IsWindowEnabled(c.disabled));
    EXPECT_EQ(main.CHlist.Handle(), GetFocus());
    const int focused = FocusedRow();
    const WORD arrow = focused < main.CHlist.RowCount() - 1 ? VK_DOWN : VK_UP;
    Type({Down(arrow), Up(arrow)});
    EXPECT_NE(focused, FocusedRow()) << "the arrow keys work in the list";
    Type({Down(VK_TAB), Up(VK_TAB)});
    EXPECT_EQ(main.ExitB.Handle(), GetFocus()) << "Tab goes on from the list";
  }
}

TEST_F(KeyboardTest, AControlDisabledWithFocusInAnEmptyListPassesItOnInTabOrder) {
  SetForegroundWindow(main.Handle());
  main.upB.SetEnabled(true);
  main.upB.Focus();
  PumpMessages();
  ASSERT_EQ(main.upB.Handle(), GetFocus());
  main.upB.SetEnabled(false);
  EXPECT_EQ(main.AboutB.Handle(), GetFocus()) << "Down is disabled too";
}

TEST_F(KeyboardTest, TypingSelectsTheNextRowWhoseNameOrElseNumberStartsWithTheText) {
  winetest::StationList list = winetest::Stations(60);
  list.names[3] = "Kanal 3";
  list.names[12] = "kinder 12";
  list.names[50] = "Kanal 50";
  list.names[20] = "Arte";
  key.SeedChannels(list);
  Read();
  SelectRow(20);
  FocusList();
  struct Step {
    const char* typed;
    bool afterPause;
    int selected;
  };
  const Step steps[] = {
      {"k", true, 50},   // the next K after row 20
      {"k", true, 3},    // wraps to the top
      {"i", false, 12},  // "ki": the text grows while keys come quickly
      {"KA", true, 50},  // ignoring case, from the row after the selected one
      {"kanal 5", true, 50},
      {"4", true, 4},    // no name starts with it: the channel number
      {"xyz", true, 4},  // nothing matches: the selection stays
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.typed);
    if (step.afterPause) {
      PauseTyping();
    }
    TypeQuickly(step.typed);
    EXPECT_EQ(step.selected, main.CHlist.SelectedRow());
    EXPECT_EQ(step.selected, FocusedRow());
  }

  PauseTyping();
  TypeQuickly("kanal 5");
  ASSERT_EQ(50, main.CHlist.SelectedRow());
  const auto top = static_cast<int>(SendMessageA(main.CHlist.Handle(), LVM_GETTOPINDEX, 0, 0));
  const auto perPage =
      static_cast<int>(SendMessageA(main.CHlist.Handle(), LVM_GETCOUNTPERPAGE, 0, 0));
  EXPECT_LE(top, 50);
  EXPECT_GT(top + perPage, 50) << "the row found is in view";
  EXPECT_TRUE(main.upB.IsEnabled());
  EXPECT_TRUE(main.downB.IsEnabled());

  Type({Down(VK_MENU), Down(VK_DOWN), Up(VK_DOWN), Up(VK_MENU)});
  EXPECT_EQ("Kanal 50", main.CHlist.CellText(51, 1)) << "Alt+Down moves the channel found";

  PauseTyping();
  TypeQuickly("0");
  EXPECT_EQ(0, main.CHlist.SelectedRow());
  EXPECT_FALSE(main.upB.IsEnabled()) << "the arrow buttons follow the selection";
  EXPECT_TRUE(main.downB.IsEnabled());
}

// Typed text is looked for in the names of every row first, from the row after the selected
// one round to it, and only then in the numbers: a number in between does not win.
TEST_F(KeyboardTest, TypingLooksAtTheNamesOfEveryRowBeforeAnyNumber) {
  winetest::StationList list = winetest::Stations(40);
  list.names[10] = "3sat";
  key.SeedChannels(list);
  Read();
  SelectRow(2);
  FocusList();
  struct Step {
    const char* typed;
    int selected;
  };
  const Step steps[] = {
      {"3", 10},   // past the number 3 of the next row
      {"3", 10},   // round past the numbers 30 to 39 back to the same name
      {"35", 35},  // no name starts with it
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.typed);
    PauseTyping();
    TypeQuickly(step.typed);
    EXPECT_EQ(step.selected, main.CHlist.SelectedRow());
  }
}

// Space turns the listed flag of the selected channel over, but while a name is being typed
// it is part of the name, as in folder windows.
TEST_F(KeyboardTest, ASpaceWithinATypedNameIsPartOfItAndAfterAPauseListsOrUnlists) {
  winetest::StationList list = winetest::Stations(20);
  list.names[5] = "Das Erste";
  list.names[9] = "Das Vierte";
  key.SeedChannels(list);
  Read();
  SelectRow(0);
  FocusList();
  TypeQuickly("das v");
  EXPECT_EQ(9, main.CHlist.SelectedRow());
  PauseTyping();
  TypeQuickly("das e");
  EXPECT_EQ(5, main.CHlist.SelectedRow());
  EXPECT_FALSE(main.Editor().CanUndo()) << "no flag turned over while typing";

  PauseTyping();
  Type({Down(VK_SPACE), Up(VK_SPACE)});
  EXPECT_EQ(winetest::DataFor(5).substr(0, 21) + "0xy", table.Channels[5].Data)
      << "the 5 of channel 5 unlisted";
  EXPECT_EQ(5, main.CHlist.SelectedRow());

  // Typed text that finds nothing leaves the selection where it is, away from the focus mark,
  // and its space selects nothing either.
  SelectRow(15);
  ASSERT_EQ(5, FocusedRow());
  PauseTyping();
  TypeQuickly("zz ");
  EXPECT_EQ(15, main.CHlist.SelectedRow());
  EXPECT_EQ(winetest::DataFor(15), table.Channels[15].Data);
}

// The keys pressed together with Ctrl, one after the other, and released in reverse order.
void TypeWithCtrl(const std::vector<WORD>& keys) {
  std::vector<Stroke> strokes = {Down(VK_CONTROL)};
  for (const WORD pressed : keys) {
    strokes.push_back(Down(pressed));
  }
  for (auto released = keys.rbegin(); released != keys.rend(); ++released) {
    strokes.push_back(Up(*released));
  }
  strokes.push_back(Up(VK_CONTROL));
  Type(strokes);
}

// The path box keeps Ctrl+Z and Ctrl+Y for its own text: they undo typing there, and never
// take back or make again a move of the list.
TEST_F(KeyboardTest, CtrlZAndCtrlYInThePathBoxAreForItsTextAndMoveNoChannel) {
  Seed(5);
  Read();
  SetForegroundWindow(main.Handle());
  PumpMessages();
  const auto rowCentre = [this](int row) {
    POINT centre = RowCentre(row);
    ClientToScreen(main.CHlist.Handle(), &centre);
    return centre;
  };
  winetest::ClickAt(rowCentre(1));
  winetest::ClickAt(CentreOf(main.downB));
  ASSERT_EQ("Station 1", main.CHlist.CellText(2, 1)) << "a move to undo";

  winetest::ClickAt(CentreOf(main.Reg));
  ASSERT_EQ(main.Reg.Handle(), GetFocus());
  Type({Down(VK_END), Up(VK_END)});
  TypeQuickly("abc");
  ASSERT_EQ(key.Path() + "abc", main.Reg.Text());
  TypeWithCtrl({'Z'});
  EXPECT_EQ(key.Path(), main.Reg.Text()) << "Ctrl+Z undid the typing";
  EXPECT_EQ("Station 1", main.CHlist.CellText(2, 1)) << "and not the move";
  EXPECT_TRUE(main.SaveB.IsEnabled());

  winetest::ClickAt(rowCentre(2));
  TypeWithCtrl({'Z'});
  ASSERT_EQ("Station 1", main.CHlist.CellText(1, 1)) << "Ctrl+Z in the list undid the move";
  winetest::ClickAt(CentreOf(main.Reg));
  ASSERT_EQ(main.Reg.Handle(), GetFocus());
  TypeWithCtrl({'Y'});
  TypeWithCtrl({VK_SHIFT, 'Z'});
  EXPECT_EQ("Station 1", main.CHlist.CellText(1, 1)) << "no redo from the path box";
  EXPECT_FALSE(main.SaveB.IsEnabled());
}

}  // namespace
